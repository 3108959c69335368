// Floating texts and screen effects: popup lifetimes and placement, world
// texts and their off switch, the flash, the bounce.
#include <gtest/gtest.h>

#include "platform/render/WorldLabel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "UiWorld.h"

namespace tg::ui_testing {
namespace {

// Each test drives one effect of the UI manager in its own UiWorld and reads the outcome from
// entities and their components. Popups are found by name among the canvas's children and world
// texts among the scene's roots, and both searches skip entities already being destroyed. The
// tests then step time with Seconds and sample on either side of the moment an effect should end.
std::vector<Entity*> Popups(UiWorld& world) {
  std::vector<Entity*> out;
  for (Entity* e : world.Node("Canvas").Children())
    if (e->Name() == "ui_popup_text" && !e->IsDestroying()) out.push_back(e);
  return out;
}

int WorldTexts(UiWorld& world) {
  int n = 0;
  for (Entity* e : world.CurrentScene().Roots()) n += e->Name() == "ui_popup_text3D" && !e->IsDestroying();
  return n;
}

// A font size of -1 keeps the template's size, which the size test below reads as 56. The other
// arguments are fixed here, so tests vary only position, animation, size and delay.
void Pop(UiWorld& world, Vec3 pos, int anim, int fontSize = -1, float delay = 0) {
  world.UI().PopupText(UIManager::kEnergyPickupText, pos, Vec3(0), 0.5f, 0.5f, anim, "", fontSize, delay);
}

TEST(UiEffects, PopupsLiveOneAndAQuarterSeconds) {
  for (int anim : {0, 1, 2}) {
    // A new world for each animation keeps one case's popup out of the next count.
    UiWorld world;
    Pop(world, Vec3(1, 2, 3), anim);
    ASSERT_EQ(Popups(world).size(), 1u) << anim;
    EXPECT_EQ(Popups(world)[0]->GetComponent<Label>()->text, UIManager::kEnergyPickupText);
    world.Seconds(1.2f);
    EXPECT_EQ(Popups(world).size(), 1u) << "anim " << anim << " still there at 1.2 s";
    world.Seconds(0.1f);
    EXPECT_TRUE(Popups(world).empty()) << "anim " << anim << " gone after 1.25 s";
  }
}

TEST(UiEffects, ZeroPositionPopupSitsAtTheUiNode) {
  UiWorld world;
  Pop(world, Vec3(0), 0);
  Entity& popup = *Popups(world).at(0);
  const Vec3 centre = world.Node("Canvas").Position();
  EXPECT_NEAR(glm::distance(popup.Position(), centre), 0, 1e-3) << "not the world origin";
  // No time has passed, so the first popup still lives and the new one follows it at index 1.
  Pop(world, Vec3(1, 2, 3), 0);
  EXPECT_NEAR(glm::distance(Popups(world).at(1)->Position(), Vec3(1, 2, 3)), 0, 1e-3);
}

TEST(UiEffects, PopupFontSizeAndDelay) {
  UiWorld world;
  Pop(world, Vec3(0), 1, -1);
  Pop(world, Vec3(0), 1, 40, 1);
  const auto popups = Popups(world);
  EXPECT_FLOAT_EQ(popups[0]->GetComponent<Label>()->fontSize, 56) << "the template's size";
  // Kept by reference because the undelayed popup disappears while time runs, which would shift
  // the indexes of a fresh search.
  Label& delayed = *popups[1]->GetComponent<Label>();
  EXPECT_FLOAT_EQ(delayed.fontSize, 40);
  world.Seconds(0.9f);
  EXPECT_FLOAT_EQ(delayed.color.w, 0) << "invisible during its delay";
  world.Seconds(0.5f);
  EXPECT_GT(delayed.color.w, 0.5f);
}

TEST(UiEffects, WorldTextFloatsAwayUnlessSwitchedOff) {
  UiWorld world;
  world.UI().WorldText("+5", Vec3(4, 0, 8), "#FFFF66");
  ASSERT_EQ(WorldTexts(world), 1);
  Entity* text = world.CurrentScene().FindByName("ui_popup_text3D");
  Color yellow;
  ParseHtmlColor("#FFFF66", yellow);
  EXPECT_EQ(text->GetComponent<WorldLabel>()->text, "+5");
  EXPECT_EQ(text->GetComponent<WorldLabel>()->color, yellow);
  world.Seconds(0.6f);
  EXPECT_EQ(WorldTexts(world), 0) << "gone after 0.5 s";

  // Set only after the first text has gone, so the zero below can only mean that no new text was
  // created.
  world.UI().disableFloatingTexts = true;
  world.UI().WorldText("+5", Vec3(4, 0, 8), "#FFFF66");
  EXPECT_EQ(WorldTexts(world), 0);
  Pop(world, Vec3(0), 0);
  EXPECT_EQ(Popups(world).size(), 1u) << "popups ignore the switch";
}

TEST(UiEffects, SecondFlashCompletesTheFirst) {
  UiWorld world;
  Image& overlay = world.Get<Image>("Canvas/overlay");
  Entity& node = overlay.GetEntity();
  // If the second flash began without finishing the first, it would take red and an active node as
  // the state to restore, and the last two checks would fail.
  const Color own = overlay.color;
  ASSERT_FALSE(node.ActiveSelf());
  world.UI().FlashOverlay(Color(1, 0, 0, 1), 0.5f, 1);
  EXPECT_TRUE(node.ActiveSelf());
  world.Seconds(0.1f);
  world.UI().FlashOverlay(Color(0, 0, 1, 1), 0.5f, 1);
  EXPECT_TRUE(node.ActiveSelf()) << "the second flash runs";
  EXPECT_EQ(overlay.color, Color(0, 0, 1, 1));
  world.Seconds(0.6f);
  EXPECT_FALSE(node.ActiveSelf()) << "the first flash restored the hidden overlay before the second began";
  EXPECT_EQ(overlay.color, own);
}

TEST(UiEffects, BounceIgnoresAnElementAlreadyTweening) {
  UiWorld world;
  Entity& target = world.Node("Canvas/score_text");
  // A scale of 2 separates the two readings: 1.3 times unit scale is 1.3, while 1.3 times its own
  // would be 2.6.
  target.SetLocalScale(Vec3(2));
  world.UI().BounceUIElement(target);
  const size_t tweens = world.TweenList().Count();
  world.Seconds(0.1f);
  world.UI().BounceUIElement(target);
  EXPECT_EQ(world.TweenList().Count(), tweens);
  // Now 0.15 s into the first bounce, at its peak. A bounce restarted at 0.1 s would not be there
  // yet.
  world.Seconds(0.05f);
  EXPECT_NEAR(target.LocalScale().x, 1.3f, 0.02f) << "towards 1.3 x unit scale, not 1.3 x its own";
  world.Seconds(0.2f);
  EXPECT_NEAR(target.LocalScale().x, 2, 1e-4) << "and back";
}

}  // namespace
}  // namespace tg::ui_testing
