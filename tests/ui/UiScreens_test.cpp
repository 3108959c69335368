// Screens and navigation: the start screen, the button tables, the U key,
// the start input that waits for the publisher, the level-complete routine.
#include <gtest/gtest.h>

#include "flow/AnalyticsManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "UiWorld.h"

namespace tg::ui_testing {
namespace {

// Sends presses, keys and held buttons into a test world, then checks which screens are active,
// the game state and the level in the store. Buttons are told apart by their element's name, so
// most press tests rename the one start button to reach the entry they want. Some actions fire on
// the press and others on the release, which is why several tests check between the two. Screens
// that follow from game events are opened by calling the UI manager's handlers directly.
TEST(UiScreens, StartScreenOnlyBeforeTheFirstLevelStartSinceLaunch) {
  UiWorld world;
  EXPECT_TRUE(world.Node("Canvas/start_screen").ActiveSelf());
  EXPECT_TRUE(world.Node("Canvas/help_screen").ActiveSelf());
  EXPECT_FALSE(world.Node("Canvas/footer").ActiveSelf());
  world.StartLevel();
  EXPECT_EQ(world.Game().gameState, GameState::Ready);
  EXPECT_FALSE(world.Node("Canvas/start_screen").ActiveSelf());
  EXPECT_TRUE(world.Node("Canvas/footer").ActiveSelf());
  // The reload replaces the scene, so the nodes are looked up again afterwards. The start screen
  // staying hidden shows that the first start is remembered outside the scene.
  world.engine.LoadScene("Main");
  world.Frames(2);
  EXPECT_FALSE(world.Node("Canvas/start_screen").ActiveSelf()) << "after a reload the help screen alone";
  EXPECT_TRUE(world.Node("Canvas/help_screen").ActiveSelf());
}

TEST(UiScreens, StageTextFollowsTheLevel) {
  UiWorld world;
  EXPECT_EQ(world.Get<Text>("Canvas/header/level_text").text, "STAGE 1");
  world.Game().level = 12;
  world.UI().OnLoadLevel();
  EXPECT_EQ(world.Get<Text>("Canvas/header/level_text").text, "STAGE 12");
}

// A press on an element of that name: the start button, renamed.
Entity& Button(UiWorld& world, const std::string& name) {
  // Starting a level hides this screen, so it is shown again to make its button pressable.
  world.Node("Canvas/start_screen").SetActive(true);
  Entity& button = world.Node("Canvas/start_screen/start_btn");
  // From here on the path ending in "start_btn" no longer finds the button, so callers must use
  // the returned reference.
  button.SetName(name);
  return button;
}

TEST(UiScreens, PressTableFirstMatchActs) {
  {
    // Each case gets its own world, as Button renames the only start button and a started drag
    // would carry over into the next case.
    UiWorld world;
    world.StartLevel();
    world.PressUi(Button(world, "item_Gun"));
    EXPECT_TRUE(world.Vehicle().isDragging) << "GrabItem with the whole name";
    world.Release();
  }
  {
    UiWorld world;
    world.StartLevel();
    world.PressUi(Button(world, "my item_Gun"));
    EXPECT_TRUE(world.Vehicle().isDragging) << "a substring match";
    world.Release();
  }
  {
    UiWorld world;
    world.StartLevel();
    Entity& coins = world.Node("Canvas/coins_text");
    // This name contains both "item_" and "upgrade_", so the order of the table decides. No tween
    // on the coins text and no error sound show that the upgrade entry did not act.
    world.PressUi(Button(world, "item_upgrade_Health"));
    EXPECT_FALSE(world.TweenList().IsTweening(&coins)) << "an item, not a card";
    EXPECT_EQ(world.Plays("error"), 0);
  }
  {
    UiWorld world;
    world.PressUi(world.Node("Canvas/start_screen/start_btn"));
    world.Frames(3);
    EXPECT_EQ(world.Game().gameState, GameState::Ready);
  }
}

TEST(UiScreens, NextButtonActsOnReleaseOfThePressedElement) {
  UiWorld world;
  Entity& next = Button(world, "next_btn");
  world.PressUi(next);
  EXPECT_EQ(world.Store().GetInt("level"), 1) << "nothing on the press";
  // Moves the pointer off the button before letting go, so an action that looked up the element
  // under the cursor at release would find something else.
  world.MoveTo({5, 5});
  world.Release();
  EXPECT_EQ(world.Store().GetInt("level"), 2) << "released elsewhere, still the element pressed";
}

TEST(UiScreens, ResetButtonStartsOverAtLevelOne) {
  // Starting at level 3 makes the final 1 proof of a reset; in a world at level 1 it could simply
  // be the old value.
  UiWorld world({.level = 3});
  world.UI().OnEndGame();
  world.Frames(1);
  world.PressUi(world.Node("Canvas/endGame_screen/reset_btn"));
  EXPECT_TRUE(world.Node("Canvas/endGame_screen").ActiveSelf());
  // A single frame with the release has to do it all: set the level to 0, advance it to 1 and
  // close the screen.
  world.input->QueuePointerUp();
  world.engine.Frame(UiWorld::kFrame);
  EXPECT_EQ(world.Store().GetInt("level"), 1) << "level 0, then the next one";
  EXPECT_FALSE(world.Node("Canvas/endGame_screen").ActiveSelf());
}

TEST(UiScreens, UKeyTogglesHeaderAndMassMeterWithoutAStartTest) {
  UiWorld world;
  Entity& header = world.Node("Canvas/header");
  Entity& meter = world.Node("Canvas/mass meter");
  // Both inputs are queued for the same frame, so the key and the start test compete and the key
  // has to win.
  world.input->QueueKey(Key::U, true);
  world.input->QueueButton(VirtualButton::Fire1, true);
  world.Frames(1);
  EXPECT_FALSE(header.ActiveSelf());
  EXPECT_FALSE(meter.ActiveSelf());
  EXPECT_EQ(world.Game().gameState, GameState::Loaded) << "the U frame makes no start test";
  world.Frames(1);
  EXPECT_EQ(world.Game().gameState, GameState::Ready) << "the held Fire1 starts it next frame";
  // The key must go up before it can count as pressed again. Both events land in one frame and
  // still toggle the two elements back on.
  world.input->QueueKey(Key::U, false);
  world.input->QueueKey(Key::U, true);
  world.Frames(1);
  EXPECT_TRUE(header.ActiveSelf());
  EXPECT_TRUE(meter.ActiveSelf());
}

TEST(UiScreens, HeldFire1WaitsForThePublisher) {
  UiWorld world({.publisherDelay = 0.5f});
  // Queued once and not released, so the later start comes from the button being held, not from a
  // new press. The samples at 0.3 s and 0.7 s lie on either side of the publisher's 0.5 s delay.
  world.input->QueueButton(VirtualButton::Fire1, true);
  world.Seconds(0.3f);
  EXPECT_FALSE(AnalyticsManager::instance->isReady);
  EXPECT_EQ(world.Game().gameState, GameState::Loaded);
  world.Seconds(0.4f);
  EXPECT_TRUE(AnalyticsManager::instance->isReady);
  EXPECT_EQ(world.Game().gameState, GameState::Ready) << "started in a frame after the bridge became ready";
}

TEST(UiScreens, LevelCompleteRoutineRevealsSuppliesThenCoins) {
  UiWorld world;
  world.Game().supplies = 2;
  world.Game().totalSupplies = 5;
  world.Game().levelCoins = 100;
  Label& supplies = world.Get<Label>("Canvas/levelComplete_screen/score_text");
  Label& coins = world.Get<Label>("Canvas/levelComplete_screen/coins_text");
  // The label keeps whatever text the canvas gave it until its reveal begins, so that text is
  // stored here instead of being assumed empty.
  const std::string before = supplies.text;
  world.UI().OnLevelComplete();
  EXPECT_TRUE(world.Node("Canvas/levelComplete_screen").ActiveSelf());
  EXPECT_FALSE(world.Node("Canvas/footer").ActiveSelf());
  // The samples fall at 0.45, 1.2, 1.55 and 2.55 s: before the supplies reveal, during it with the
  // coins text already blanked, and just after each of the two reveals has finished.
  world.Seconds(0.45f);
  EXPECT_EQ(supplies.text, before) << "the reveal begins at 0.5 s";
  world.Seconds(0.75f);
  EXPECT_EQ(coins.text, "") << "empty from 1 s until its reveal begins";
  world.Seconds(0.35f);
  EXPECT_EQ(supplies.text, "2/5") << "complete at 1.5 s";
  world.Seconds(1.0f);
  EXPECT_EQ(coins.text, "100") << "complete at 2.5 s";
  EXPECT_NE(world.CurrentScene().FindByName("coinsFX"), nullptr);
}

TEST(UiScreens, ObjectUnderCursorIsTheTopmostElementOrNone) {
  UiWorld world;
  world.StartLevel();
  world.MoveTo({2, 1000});
  // With no element at this point the result must be null, so callers have to test it before use.
  EXPECT_EQ(world.UI().GetObjectUnderCursor(), nullptr);
  world.UI().ToggleItemMenu(true, Vec3(0));
  world.Frames(1);
  Entity& sell = world.Node("Canvas/item_menu/sell_btn");
  // One frame after opening the menu is still scaling in, so the point is taken from the button's
  // current rectangle; a fixed coordinate could miss it.
  world.MoveTo(RectTransform::Of(sell).ScreenCenter());
  Entity* under = world.UI().GetObjectUnderCursor();
  EXPECT_EQ(under, &sell) << (under ? under->Path() : "none");
}

}  // namespace
}  // namespace tg::ui_testing
