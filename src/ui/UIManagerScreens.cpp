// Screens and navigation: the frame tick that reads the start input and the
// presses on buttons (recognised by their entities' names), the screens'
// reactions to the level cycle, and the level-complete routine.
#include <string_view>

#include "flow/AnalyticsManager.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTween.h"
#include "ui/UIManager.h"
#include "vehicle/Player.h"

namespace tg {

namespace {

// One row of a button table: a name, matched exactly or as a part of the
// pressed element's name, and what it does.
struct ButtonRule {
  std::string_view name;
  bool contained;
  // A plain function pointer, so the lambdas in the tables must not capture anything; whatever
  // they need comes in through the two parameters.
  void (*action)(UIManager& ui, Entity& pressed);
  bool Matches(const std::string& element) const {
    return contained ? element.find(name) != std::string::npos : element == name;
  }
};

// Stops at the first match, so the order of the rows is their priority and one press triggers one
// action at most. A name that matches no row does nothing.
template <size_t N>
void RunFirstMatch(const ButtonRule (&rules)[N], UIManager& ui, Entity& pressed) {
  for (const ButtonRule& rule : rules)
    if (rule.Matches(pressed.Name())) {
      rule.action(ui, pressed);
      return;
    }
}

}  // namespace

void UIManager::OnFrame() {
  const Input* input = GetEngine().FindService<Input>();
  if (!input) return;
  // U takes precedence over the start input in the same frame. An axis stays above 0 for as long
  // as it is pushed, so LevelStart can be called on many frames in a row and has to decide for
  // itself whether to act.
  if (input->GetKeyDown(Key::U))
    ToggleDebugHud();
  else if (input->GetButton("Fire1") || input->GetAxis("Fire2") > 0)
    LevelStart();
  // The event system ticks first, so its selection is the element this press landed on.
  if (input->GetPointerDown()) {
    const EventSystem* events = GetScene().FindComponent<EventSystem>();
    // Overwritten at each press, with null when nothing is selected, so that a release after a
    // press on empty space does not trigger the button pressed before it.
    clickedObject = events ? events->CurrentSelected() : nullptr;
    if (clickedObject) HandlePress(*clickedObject);
  }
  // A release acts on the element of the last press, so a button acts only
  // when the press began on it.
  if (input->GetPointerUp() && clickedObject) HandleRelease(*clickedObject);
}

// "start_btn" must match exactly, because "restart_btn" contains it and would otherwise start the
// level when pressed. "close_upgrades" does not fall to the "upgrade_" row above it, since an "s"
// and not an underscore follows "upgrade" there.
void UIManager::HandlePress(Entity& pressed) {
  // In this order: a name holding both "item_" and "upgrade_" is an item.
  static constexpr ButtonRule kPressRules[] = {
      {"start_btn", false, [](UIManager& ui, Entity&) { ui.LevelStart(); }},
      {"item_", true, [](UIManager&, Entity& e) { Player::instance->GrabItem(e.Name()); }},
      {"upgrade_", true, [](UIManager& ui, Entity& e) { ui.OnUpgradeClicked(e); }},
      {"close_upgrades", true,
       [](UIManager& ui, Entity&) {
         // Closing without buying goes through the same call as a purchase, so the player is told
         // in both cases that the choice is over.
         Player::instance->Upgrade("none");
         ui.ToggleUpgradesScreen(false);
       }},
  };
  RunFirstMatch(kPressRules, *this, pressed);
}

// Acts on the element that was pressed and does not check what lies under the pointer now, so
// sliding off a button before letting go still triggers it.
void UIManager::HandleRelease(Entity& pressed) {
  static constexpr ButtonRule kReleaseRules[] = {
      {"next_btn", false, [](UIManager& ui, Entity&) { ui.NextLevel(); }},
      {"retry_btn", false, [](UIManager&, Entity&) { GameManager::instance->Retry(); }},
      {"restart_btn", false, [](UIManager&, Entity&) { GameManager::instance->Restart(); }},
      {"reset_btn", false,
       [](UIManager& ui, Entity&) {
         GameManager::instance->level = 0;
         GameManager::instance->NextLevel();
         ui.endGame_screen->SetActive(false);
       }},
  };
  RunFirstMatch(kReleaseRules, *this, pressed);
}

void UIManager::ToggleDebugHud() {
  for (const char* name : {"header", "mass meter"}) {
    Entity& node = GetEntity().Require(name);
    // Each node flips its own state, so two that start out different stay different.
    node.SetActive(!node.ActiveSelf());
  }
}

void UIManager::LevelStart() {
  Guarded("LevelStart", [&] {
    // A request that comes too early is dropped, not remembered; the player has to press again
    // once the level is loaded.
    if (GameManager::instance->gameState == GameState::Loaded && AnalyticsManager::instance->isReady)
      GameManager::instance->LevelStart();
  });
}

void UIManager::Loading(bool state) {
  Guarded("Loading", [&] {
    OpacityGroup& group = loading_screen->RequireComponent<OpacityGroup>();
    if (state) {
      loading_screen->SetActive(true);
      Tweens(*this).Play(UiTween::GroupAlpha(group).To(1).Over(0));
      return;
    }
    // The cover is switched off only when the fade has ended, as doing so at once would hide the
    // fade itself. The Ref covers the case that the entity is destroyed within that second.
    Ref<Entity> cover = loading_screen;
    Tweens(*this).Play(UiTween::GroupAlpha(group).To(0).Over(1).Ease(Ease::InCubic).OnComplete([cover] {
      if (cover) cover->SetActive(false);
    }));
  });
}

void UIManager::OnLoadLevel() {
  Guarded("OnLoadLevel", [&] {
    header->Require("level_text").RequireComponent<Text>().text =
        "STAGE " + std::to_string(GameManager::instance->level);
    // Loading and UpdateUI have boundaries of their own, so a failure in the first does not keep
    // the second from running.
    Loading(false);
    UpdateUI();
  });
}

void UIManager::OnLevelStart() {
  Guarded("OnLevelStart", [&] {
    start_screen->SetActive(false);
    levelComplete_screen->SetActive(false);
    gameOver_screen->SetActive(false);
    help_screen->SetActive(true);
    // Init and LevelCompleteRoutine switch the footer off, so it has to be switched on here before
    // it slides in. It starts at minus its own height, -200 for a footer 200 high, and moves to
    // its resting place.
    footer->GetEntity().SetActive(true);
    Tweens(*this).Play(UiTween::AnchoredY(*footer).From(-footer->Rect().Height()).Over(0.5f).Ease(Ease::InOutSine));
    UpdateUI();
  });
}

void UIManager::OnLevelComplete() {
  // This boundary ends when StartRoutine returns; what the routine does after its wait runs
  // outside it.
  Guarded("OnLevelComplete", [&] { StartRoutine(LevelCompleteRoutine(), "LevelCompleteRoutine"); });
}

// Counted from the start, the title grows until 0.3 s, the frame from 0.3 to 0.6 s, and the
// supplies are written from 0.5 to 1.5 s. The coin part begins after the wait at 1 s, and its
// number is written from 1.5 to 2.5 s.
Routine UIManager::LevelCompleteRoutine() {
  Entity& screen = *levelComplete_screen;
  footer->GetEntity().SetActive(false);
  screen.SetActive(true);
  Tweens(*this).Play(UiTween::GroupAlpha(screen.RequireComponent<OpacityGroup>()).From(0).Over(0.5f));
  Tweens(*this).Play(EntityTween::Scale(screen.Require("title")).From(Vec3(0)).Over(0.3f).Ease(Ease::OutBack));
  Tweens(*this).Play(
      EntityTween::Scale(screen.Require("frame")).From(Vec3(0)).Over(0.3f).Ease(Ease::OutBack).Delay(0.3f));
  // The label named "score_text" shows the supplies collected.
  const GameManager& game = *GameManager::instance;
  Tweens(*this).Play(UiTween::Text(screen.Require("score_text").RequireComponent<Label>())
                         .To(std::to_string(game.supplies) + "/" + std::to_string(game.totalSupplies))
                         .Over(1)
                         .Scramble()
                         .Delay(0.5f));
  co_await Wait::Seconds(1);
  // The screen may have been destroyed during the wait, so it is fetched and tested again; the
  // reference taken at the top must not be used from here on.
  Ref<Entity> alive = levelComplete_screen;
  if (!alive) co_return;
  // This is the result screen's own child. The member of the same name, used at the end, is the
  // HUD counter, towards which the effect at this child's icon is turned.
  Entity& coins = alive->Require("coins_text");
  Label& coinsLabel = coins.RequireComponent<Label>();
  // Emptied now so that no old number shows during the tween's delay of 0.5 s.
  coinsLabel.text = "";
  Tweens(*this).Play(
      UiTween::Text(coinsLabel).To(std::to_string(GameManager::instance->levelCoins)).Over(1).Scramble().Delay(0.5f));
  Entity& effect = GetScene().Clone(coinsFX, coins.Require("icon").Position(), kIdentity);
  effect.LookAt(coins_text->Position());
}

void UIManager::OnGameOver() {
  Guarded("OnGameOver", [&] { gameOver_screen->SetActive(true); });
}

void UIManager::OnEndGame() {
  Guarded("OnEndGame", [&] { endGame_screen->SetActive(true); });
}

void UIManager::HideHelp() {
  Guarded("HideHelp", [&] { help_screen->SetActive(false); });
}

void UIManager::NextLevel() { GameManager::instance->NextLevel(); }

void UIManager::LoadScene(const std::string& s) { GetEngine().LoadScene(s); }

Entity* UIManager::GetObjectUnderCursor() {
  // Stays null when nothing is hit and also when the lookup fails, because the fault ends inside
  // Guarded and the return below still runs.
  Entity* under = nullptr;
  Guarded("GetObjectUnderCursor", [&] {
    const Input& input = GetEngine().Service<Input>();
    const auto hits = GetEntity().RequireComponent<GraphicRaycaster>().RaycastAll(input.PointerPosition());
    if (!hits.empty()) under = hits.front();
  });
  return under;
}

}  // namespace tg
