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
#include "vehicle/Tutorial.h"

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

Autoplay::Autoplay(Engine& engine, Input& input, int levels, std::function<void(const std::string&)> print,
                   AutoplayStyle style)
    : engine_(engine), input_(input), levels_(levels), style_(style), print_(std::move(print)) {}

void Autoplay::Install(App& app) {
  const AutoplayStyle style = app.Options().autoplayStyle == "novice" ? AutoplayStyle::Novice : AutoplayStyle::Full;
  auto bot = std::make_shared<Autoplay>(app.GetEngine(), app.GetInput(), app.Options().levels.value_or(kDefaultLevels),
                                        [](const std::string& line) { std::cout << line << std::endl; }, style);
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
  const TutorialView tutorial = ReadTutorial(LevelTutorial());
  const bool acted = AnswerTutorial(tutorial) || InstallSomething(tutorial, false) ||
                     (style_ == AutoplayStyle::Full && UpgradeSomething());
  if (acted) nextActionAt_ = engine_.time.unscaledTime + kActionGapSeconds;
}

const Tutorial* Autoplay::LevelTutorial() {
  GameManager* game = GameManager::instance.Get();
  Entity* level = game ? game->GetCurrentLevel().Get() : nullptr;
  if (level != tutorialLevel_.Get() || !level) {
    tutorialLevel_ = level;
    tutorial_ = level ? FindLevelTutorial(*level) : nullptr;
  }
  return tutorial_.Get();
}

bool Autoplay::AnswerTutorial(const TutorialView& tutorial) {
  switch (tutorial.asked) {
    case TutorialAsk::Install:
      return InstallSomething(tutorial, true) || SellSomething();
    case TutorialAsk::Sell:
      return SellSomething();
    case TutorialAsk::MoveCamera:
      return MoveCamera();
    case TutorialAsk::Nothing:
      break;
  }
  return false;
}

std::vector<const Item*> Autoplay::OfferedItems() const {
  const Player* player = Player::instance.Get();
  const UIManager* ui = UIManager::instance.Get();
  Entity* inventory = ui ? ui->inventory_screen.Get() : nullptr;
  std::vector<const Item*> offered;
  if (!player || !player->itemsList || !inventory) return offered;
  for (const Entity* entry : inventory->Children()) {
    if (!entry->ActiveInHierarchy() || !StartsWith(entry->Name(), kItemPrefix)) continue;
    if (const Item* item = player->itemsList->FindItem(entry->Name().substr(std::string(kItemPrefix).size())))
      offered.push_back(item);
  }
  return offered;
}

const Item* Autoplay::ItemToInstall(const TutorialView& tutorial, bool asked) const {
  const Player& player = *Player::instance;
  const std::vector<const Item*> offered = OfferedItems();
  auto installedCount = [&](const Item& item) {
    return std::count_if(player.installedItems.begin(), player.installedItems.end(),
                         [&](const Ref<Entity>& e) { return e.Get() && e->Name() == item.itemName; });
  };
  auto fits = [&](const Item& item) { return player.energyUsed + static_cast<float>(item.energy) <= player.energy; };
  // The energy an install the tutorial will ask for needs at least.
  int cheapest = 0;
  for (const Item* item : offered) cheapest = cheapest == 0 ? item->energy : std::min(cheapest, item->energy);
  const float spare = player.energy - player.energyUsed;
  const float reserved = asked ? 0.0f : static_cast<float>(tutorial.installsAhead * cheapest);

  if (style_ == AutoplayStyle::Novice) {
    // The two weapons that draw the least energy, each once.
    std::vector<const Item*> weapons;
    for (const Item* item : offered)
      if (item->itemType == ItemType::Weapon) weapons.push_back(item);
    std::stable_sort(weapons.begin(), weapons.end(), [](const Item* a, const Item* b) { return a->energy < b->energy; });
    if (weapons.size() > 2) weapons.resize(2);
    int missing = 0;
    const Item* next = nullptr;
    for (const Item* w : weapons) {
      if (installedCount(*w) > 0) continue;
      ++missing;
      if (!next && fits(*w)) next = w;
    }
    // Unasked, it keeps its installs for the markers ahead.
    if (!asked && missing <= tutorial.installsAhead) return nullptr;
    return next;
  }
  // A weapon that fits, of a kind installed least often (their targeting
  // rules differ, so a mix covers more), the one drawing the least energy
  // among those (more guns from the same energy); a booster only when no
  // weapon fits, a tool only when nothing else does.
  auto better = [&](const Item& a, const Item& b) {
    if (a.itemType != b.itemType) return a.itemType < b.itemType;
    if (installedCount(a) != installedCount(b)) return installedCount(a) < installedCount(b);
    return a.energy < b.energy;
  };
  const Item* best = nullptr;
  for (const Item* item : offered) {
    if (!fits(*item) || spare - static_cast<float>(item->energy) < reserved) continue;
    if (!best || better(*item, *best)) best = item;
  }
  return best;
}

bool Autoplay::InstallSomething(const TutorialView& tutorial, bool asked) {
  const Player* player = Player::instance.Get();
  Entity* slots = player ? SlotsOf(*player) : nullptr;
  if (!slots) return false;
  installTries_.resize(slots->ChildCount(), 0);
  size_t freeSlots = 0;
  for (size_t i = 0; i < slots->ChildCount(); ++i)
    if (slots->Children()[i]->ActiveInHierarchy() && !HasItem(*player, i)) ++freeSlots;
  if (!asked && freeSlots <= static_cast<size_t>(tutorial.installsAhead)) return false;
  const Item* best = ItemToInstall(tutorial, asked);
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

bool Autoplay::SellSomething() {
  const Player* player = Player::instance.Get();
  if (!player) return false;
  // What is worth least to keep: anything but a weapon, else the weapon
  // drawing the least energy.
  std::optional<size_t> chosen;
  int chosenWorth = 0;
  for (size_t i = 0; i < player->installedItems.size(); ++i) {
    const Entity* item = player->installedItems[i].Get();
    const Item* entry = item ? player->itemsList->FindItem(item->Name()) : nullptr;
    if (!entry || !SlotPoint(engine_, i)()) continue;
    const int worth = (entry->itemType == ItemType::Weapon ? 1000 : 0) + entry->energy;
    if (chosen && worth >= chosenWorth) continue;
    chosen = i;
    chosenWorth = worth;
  }
  if (!chosen) return false;
  AutoplayGesture press;
  press.Press(SlotPoint(engine_, *chosen)).Hold(kMenuFrames).Move(UiPoint(engine_, "sell_btn"), 2).Release();
  Play(std::move(press));
  return true;
}

bool Autoplay::MoveCamera() {
  // Ground ahead of the vehicle and to one side of it: the free-look drag
  // starts on what the camera rig's ray can hit, away from the slots.
  auto ground = [this](float side) -> AutoplayGesture::Target {
    return [this, side]() -> std::optional<Vec2> {
      Scene* scene = engine_.CurrentScene();
      const Player* player = Player::instance.Get();
      Camera* camera = scene ? Camera::Main(*scene) : nullptr;
      if (!player || !camera) return std::nullopt;
      const Entity& vehicle = player->GetEntity();
      Vec3 point = vehicle.Position() + vehicle.Forward() * 7.0f + vehicle.Right() * side;
      point.y = 0;
      const Vec3 p = camera->WorldToScreenPoint(point);
      if (p.z <= 0) return std::nullopt;
      return Vec2(p.x, p.y);
    };
  };
  AutoplayGesture drag;
  drag.Press(ground(2)).Move(ground(-2), kDragFrames).Release();
  Play(std::move(drag));
  return true;
}

void Autoplay::AtCheckpoint() {
  // The cards turn up with the screen's growth; press once they stand.
  if (SecondsInState() < kCheckpointSeconds) return;
  const std::string card = style_ == AutoplayStyle::Novice ? std::string("close_upgrades")
                                                           : AffordableUpgradeCard().value_or("close_upgrades");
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
