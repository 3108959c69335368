#include "game/Autoplay.h"

#include <algorithm>
#include <iostream>

#include "combat/EnemyManager.h"
#include "combat/Weapon.h"
#include "flow/GameManager.h"
#include "platform/app/App.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiPoints.h"
#include "ui/UIManager.h"
#include "vehicle/Player.h"

namespace tg {

namespace {

// Real seconds the bot lets pass: after a level ends before it presses on
// or quits (the result screen animates in and reveals its values), at most before it reports the
// level when no result screen shows, between two actions in play (so that
// a watcher can follow), and after a press that did not take before it
// presses again.
constexpr double kResultScreenSeconds = 4.0;
constexpr double kReportWaitSeconds = 3.0;
constexpr double kActionGapSeconds = 0.2;
// Outside play the level cycle moves on within seconds of the bot's
// presses; a screen that stays this long has no button the bot can find.
constexpr double kStuckSeconds = 30.0;
constexpr double kRetryPressSeconds = 2.0;
constexpr double kCheckpointSeconds = 0.6;
// A slot whose drag or upgrade failed this often is given up for the attempt.
constexpr int kMaxTriesPerSlot = 3;
// Frames of a drag: the finger rests on the entry while the item is cloned,
// then travels over the slot (the camera zooms in meanwhile).
constexpr int kGrabFrames = 2;
constexpr int kDragFrames = 10;
// The item menu grows in before its button can be hit.
constexpr int kMenuFrames = 6;
constexpr const char* kItemPrefix = "item_";
constexpr const char* kUpgradePrefix = "upgrade_";

Entity* SlotsOf(const Player& player) { return player.GetEntity().Find("slots"); }

Entity* SlotAt(const Player& player, size_t index) {
  Entity* slots = SlotsOf(player);
  if (!slots || index >= slots->ChildCount()) return nullptr;
  return slots->Children()[index];
}

bool HasItem(const Player& player, size_t index) {
  return index < player.installedItems.size() && player.installedItems[index].Get();
}

// Where the slot is shown now, if it is active and in front of the camera.
AutoplayGesture::Target SlotPoint(Engine& engine, size_t index) {
  return [&engine, index]() -> std::optional<Vec2> {
    Scene* scene = engine.CurrentScene();
    const Player* player = Player::instance.Get();
    Entity* slot = player ? SlotAt(*player, index) : nullptr;
    Camera* camera = scene ? Camera::Main(*scene) : nullptr;
    if (!slot || !camera || !slot->ActiveInHierarchy()) return std::nullopt;
    const Vec3 p = camera->WorldToScreenPoint(slot->Position());
    const bool onScreen = p.z > 0 && p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(engine.screenWidth) &&
                          p.y < static_cast<float>(engine.screenHeight);
    if (!onScreen) return std::nullopt;
    return Vec2(p.x, p.y);
  };
}

AutoplayGesture::Target UiPoint(Engine& engine, std::string name) {
  return [&engine, name]() -> std::optional<Vec2> {
    Scene* scene = engine.CurrentScene();
    return scene ? UiElementCenter(*scene, name) : std::nullopt;
  };
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

Autoplay::Autoplay(Engine& engine, Input& input, int levels, std::function<void(const std::string&)> print)
    : engine_(engine), input_(input), levels_(levels), print_(std::move(print)) {}

void Autoplay::Install(App& app) {
  auto bot = std::make_shared<Autoplay>(app.GetEngine(), app.GetInput(), app.Options().levels.value_or(kDefaultLevels),
                                        [](const std::string& line) { std::cout << line << std::endl; });
  app.GetEngine().beforeFrame.push_back([bot] { bot->Frame(); });
}

double Autoplay::SecondsInState() const { return engine_.time.unscaledTime - stateEnteredAt_; }

void Autoplay::Play(AutoplayGesture gesture) {
  gesture_ = std::move(gesture);
  gesture_.Step(input_);
}

void Autoplay::Frame() {
  Scene* scene = engine_.CurrentScene();
  const GameManager* game = GameManager::instance.Get();
  if (!scene || !game) return GiveUp("the scene has no GameManager, so there is nothing to play");
  if (game->gameState != state_) Enter(game->gameState);
  if (game->gameState != GameState::Ready && SecondsInState() > kStuckSeconds)
    return GiveUp(std::string("the game has stood in ") + EnumNames<GameState>::names[static_cast<size_t>(*state_)] +
                  " for " + std::to_string(static_cast<int>(kStuckSeconds)) +
                  " s with nothing the bot can press, so it stops");
  if (!gesture_.Done()) {
    gesture_.Step(input_);
    return;
  }
  if (engine_.time.unscaledTime < nextActionAt_) return;
  switch (game->gameState) {
    case GameState::Loaded:
      WhileLoaded();
      break;
    case GameState::Ready:
      WhileReady();
      break;
    case GameState::Paused:
      AtCheckpoint();
      break;
    case GameState::LevelComplete:
      AfterLevel("next_btn", true);
      break;
    case GameState::GameOver:
      AfterLevel("retry_btn", false);
      break;
  }
}

void Autoplay::GiveUp(const std::string& why) {
  engine_.LogError("autoplay: " + why);
  engine_.exitCode = 1;
  engine_.quitRequested = true;
}

void Autoplay::Enter(GameState state) {
  // A gesture of the last state would land on screens that are gone.
  gesture_.Cancel(input_);
  if (holdingFire_ && state != GameState::Loaded) {
    input_.QueueButton(VirtualButton::Fire1, false);
    holdingFire_ = false;
  }
  if (state == GameState::Ready && state_ != GameState::Paused) {
    levelStartedAt_ = engine_.time.time;
    installTries_.clear();
    upgradeTries_.clear();
  }
  reported_ = false;
  state_ = state;
  stateEnteredAt_ = engine_.time.unscaledTime;
  nextActionAt_ = 0;
}

void Autoplay::WhileLoaded() {
  // The level starts once the publisher is ready; the held button waits for it.
  if (holdingFire_) return;
  input_.QueueButton(VirtualButton::Fire1, true);
  holdingFire_ = true;
}

void Autoplay::WhileReady() {
  if (InstallSomething() || UpgradeSomething()) nextActionAt_ = engine_.time.unscaledTime + kActionGapSeconds;
}

bool Autoplay::InstallSomething() {
  const Player* player = Player::instance.Get();
  const UIManager* ui = UIManager::instance.Get();
  Entity* slots = player ? SlotsOf(*player) : nullptr;
  Entity* inventory = ui ? ui->inventory_screen.Get() : nullptr;
  if (!slots || !inventory || !player->itemsList) return false;
  installTries_.resize(slots->ChildCount(), 0);

  // A weapon that fits, of a kind installed least often (their targeting
  // rules differ, so a mix covers more), the one drawing the most energy
  // among those; other items only when no weapon fits.
  auto installedCount = [&](const Item& item) {
    return std::count_if(player->installedItems.begin(), player->installedItems.end(),
                         [&](const Ref<Entity>& e) { return e.Get() && e->Name() == item.itemName; });
  };
  auto better = [&](const Item& a, const Item& b) {
    const bool aWeapon = a.itemType == ItemType::Weapon, bWeapon = b.itemType == ItemType::Weapon;
    if (aWeapon != bWeapon) return aWeapon;
    if (installedCount(a) != installedCount(b)) return installedCount(a) < installedCount(b);
    return a.energy > b.energy;
  };
  const Item* best = nullptr;
  for (const Entity* entry : inventory->Children()) {
    if (!entry->ActiveInHierarchy() || !StartsWith(entry->Name(), kItemPrefix)) continue;
    const Item* item = player->itemsList->FindItem(entry->Name().substr(std::string(kItemPrefix).size()));
    if (!item || player->energyUsed + static_cast<float>(item->energy) > player->energy) continue;
    if (!best || better(*item, *best)) best = item;
  }
  if (!best) return false;
  const AutoplayGesture::Target entry = UiPoint(engine_, kItemPrefix + best->itemName);
  if (!entry()) return false;

  for (size_t i = 0; i < slots->ChildCount(); ++i) {
    if (HasItem(*player, i) || installTries_[i] >= kMaxTriesPerSlot) continue;
    const AutoplayGesture::Target slot = SlotPoint(engine_, i);
    if (!slot()) continue;
    ++installTries_[i];
    AutoplayGesture drag;
    drag.Press(entry).Hold(kGrabFrames).Move(slot, kDragFrames).Release();
    Play(std::move(drag));
    return true;
  }
  return false;
}

bool Autoplay::UpgradeSomething() {
  const Player* player = Player::instance.Get();
  if (!player) return false;
  upgradeTries_.resize(player->installedItems.size(), 0);
  for (size_t i = 0; i < player->installedItems.size(); ++i) {
    const Entity* item = player->installedItems[i].Get();
    const Weapon* weapon = item ? item->GetComponent<Weapon>() : nullptr;
    if (!weapon || weapon->level + 1 >= static_cast<int>(weapon->levels.size())) continue;
    // A weapon's table is short: one try per level, and a few spare.
    if (upgradeTries_[i] >= static_cast<int>(weapon->levels.size()) + kMaxTriesPerSlot) continue;
    const AutoplayGesture::Target slot = SlotPoint(engine_, i);
    if (!slot()) continue;
    ++upgradeTries_[i];
    AutoplayGesture press;
    press.Press(slot).Hold(kMenuFrames).Move(UiPoint(engine_, "upgrade_btn"), 2).Release();
    Play(std::move(press));
    return true;
  }
  return false;
}

void Autoplay::AtCheckpoint() {
  // The cards turn up with the screen's growth; press once they stand.
  if (SecondsInState() < kCheckpointSeconds) return;
  const std::string card = AffordableUpgradeCard().value_or("close_upgrades");
  const AutoplayGesture::Target point = UiPoint(engine_, card);
  if (!point()) return;
  AutoplayGesture tap;
  tap.Press(point).Release();
  Play(std::move(tap));
  nextActionAt_ = engine_.time.unscaledTime + kRetryPressSeconds;
}

std::optional<std::string> Autoplay::AffordableUpgradeCard() const {
  const UIManager* ui = UIManager::instance.Get();
  const Player* player = Player::instance.Get();
  const GameManager* game = GameManager::instance.Get();
  Entity* container = ui && ui->upgrades_screen ? ui->upgrades_screen->Find("container") : nullptr;
  if (!container || !player || !player->itemsList || !game) return std::nullopt;
  auto costOf = [&](const std::string& name) -> std::optional<int> {
    for (const Upgrade& u : player->itemsList->upgrades)
      if (u.upgradeName == name) return u.cost;
    return std::nullopt;
  };
  // What helps now, best first: another slot while one is hidden, a heart
  // back while hurt, more energy while a shown slot stays empty (nothing
  // fits), else one more heart.
  Entity* slots = SlotsOf(*player);
  const std::vector<Entity*> slotNodes = slots ? slots->Children() : std::vector<Entity*>();
  bool slotHidden = false, slotEmpty = false;
  for (size_t i = 0; i < slotNodes.size(); ++i) {
    slotHidden = slotHidden || !slotNodes[i]->ActiveSelf();
    slotEmpty = slotEmpty || (slotNodes[i]->ActiveInHierarchy() && !HasItem(*player, i));
  }
  std::vector<std::string> wanted;
  if (slotHidden) wanted.push_back("Slot");
  if (player->currentHealth < player->health) wanted.push_back("Health");
  if (slotEmpty) wanted.push_back("Energy");
  if (wanted.empty() || wanted.back() != "Health") wanted.push_back("Health");

  std::optional<std::string> chosen;
  size_t chosenRank = wanted.size();
  for (const Entity* card : container->Children()) {
    if (!card->ActiveInHierarchy() || !StartsWith(card->Name(), kUpgradePrefix)) continue;
    const std::string name = card->Name().substr(std::string(kUpgradePrefix).size());
    const std::optional<int> cost = costOf(name);
    const size_t rank = static_cast<size_t>(std::find(wanted.begin(), wanted.end(), name) - wanted.begin());
    if (!cost || *cost > game->coins || rank >= chosenRank) continue;
    chosen = card->Name();
    chosenRank = rank;
  }
  return chosen;
}

void Autoplay::AfterLevel(const char* button, bool won) {
  const AutoplayGesture::Target point = UiPoint(engine_, button);
  if (!reported_) {
    // The result screen comes with the level's reward: the line then shows the new balance.
    if (!point() && SecondsInState() < kReportWaitSeconds) return;
    Report(won);
    reported_ = true;
    return;
  }
  if (SecondsInState() < kResultScreenSeconds) return;
  if (levelsPlayed_ >= levels_) {
    engine_.quitRequested = true;
    return;
  }
  if (!point()) return;
  AutoplayGesture tap;
  tap.Press(point).Release();
  Play(std::move(tap));
  nextActionAt_ = engine_.time.unscaledTime + kRetryPressSeconds;
}

void Autoplay::Report(bool won) {
  const GameManager& game = *GameManager::instance;
  AutoplayReport report;
  report.level = game.level;
  report.won = won;
  report.gameTime = static_cast<float>(engine_.time.time - levelStartedAt_);
  report.levelCoins = game.levelCoins;
  report.coins = game.coins;
  if (const EnemyManager* enemies = EnemyManager::instance.Get()) {
    report.kills = enemies->enemiesKilled;
    report.enemies = enemies->enemiesTotal;
  }
  ++levelsPlayed_;
  print_(report.Line());
}

}  // namespace tg
