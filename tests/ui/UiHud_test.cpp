// The HUD: counters and their formats, the supply icon's pop, the hearts,
// the energy bar and its preview, the entries' opacity and the progress marker.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"
#include "UiWorld.h"

namespace tg::ui_testing {
namespace {

// Values are written straight into the game and the vehicle, the matching refresh of the UI
// manager is called, and the result is read from the canvas. Texts, sprites and opacity are
// checked right after the call, whereas the energy bar's fill and the pops run as tweens, so those
// tests step time or ask the tween list about an entity. The progress marker is also checked
// without a call, through its own periodic refresh.
TEST(UiHud, TimerShowsMinutesAndSecondsWithoutHours) {
  UiWorld world;
  // Hours are dropped, not folded into the minutes: 3725 s is 1 h 2 min 5 s and shows 02:05, and a
  // full hour reads 00:00 again.
  const struct {
    float seconds;
    const char* shown;
  } cases[] = {{0, "00:00"}, {59, "00:59"}, {75, "01:15"}, {3600, "00:00"}, {3725, "02:05"}};
  for (const auto& c : cases) {
    world.Game().levelTime = c.seconds;
    world.UI().UpdateUI();
    EXPECT_EQ(world.Get<Label>("Canvas/timer_text").text, c.shown) << c.seconds;
  }
}

TEST(UiHud, CountersShowScoreCoinsAndEnemies) {
  UiWorld world;
  world.Game().score = 42;
  world.Game().coins = 1250;
  world.UI().UpdateUI();
  EXPECT_EQ(world.Get<Label>("Canvas/score_text").text, "42");
  EXPECT_EQ(world.Get<Label>("Canvas/coins_text").text, "1250");
  // The enemy counts come in as arguments, so this text needs its own call and UpdateUI is not
  // involved.
  world.UI().UpdateEnemiesUI(0, 0);
  EXPECT_EQ(world.Get<Label>("Canvas/enemies_text").text, "0/0");
  world.UI().UpdateEnemiesUI(3, 12);
  EXPECT_EQ(world.Get<Label>("Canvas/enemies_text").text, "3/12");
}

TEST(UiHud, SupplyIconPopsOnlyWhenTheCountChanges) {
  UiWorld world;
  Entity& icon = world.Node("Canvas/supplies_text/icon");
  world.Game().supplies = 1;
  world.Game().totalSupplies = 3;
  world.UI().UpdateUI();
  EXPECT_EQ(world.Get<Label>("Canvas/supplies_text").text, "1/3");
  EXPECT_TRUE(world.TweenList().IsTweening(&icon));
  EXPECT_FLOAT_EQ(icon.LocalScale().x, 3) << "from three times its scale";
  // Removes the first pop's tween, which would otherwise still be running and look like a new pop
  // after the next refresh.
  world.TweenList().Kill(&icon);
  world.UI().UpdateUI();
  EXPECT_FALSE(world.TweenList().IsTweening(&icon)) << "unchanged count, no pop";
  // Only the total changes here; the supplies stay at 1, so a comparison of that count alone would
  // miss it.
  world.Game().totalSupplies = 4;
  world.UI().UpdateUI();
  EXPECT_TRUE(world.TweenList().IsTweening(&icon)) << "either count changing pops it";
}

TEST(UiHud, EmptyHeartsPopOncePerPopAndTheRowOnlyGrows) {
  UiWorld world;
  Player& vehicle = world.Vehicle();
  Entity& bar = world.Node("Canvas/healthBar");
  const size_t authored = bar.ChildCount();
  // Health sets how many hearts count and currentHealth how many of those are full: with 3 and 1,
  // heart 0 is full while hearts 1 and 2 are empty and pop.
  vehicle.health = 3;
  vehicle.currentHealth = 1;
  world.UI().UpdateHealthUI();
  EXPECT_EQ(bar.Child(0)->GetComponent<Image>()->sprite, world.fullHeart);
  for (size_t i : {1u, 2u}) {
    EXPECT_EQ(bar.Child(i)->GetComponent<Image>()->sprite, world.emptyHeart) << i;
    EXPECT_TRUE(world.TweenList().IsTweening(bar.Child(i))) << i;
  }
  EXPECT_FALSE(world.TweenList().IsTweening(bar.Child(0)));
  // Taken while both pops run. An equal count after the next refresh means that no tween was added
  // for either heart.
  const size_t tweens = world.TweenList().Count();
  world.Seconds(0.1f);
  world.UI().UpdateHealthUI();
  EXPECT_EQ(world.TweenList().Count(), tweens) << "a second call within 0.3 s pops neither again";
  // That makes 0.4 s since the pop, past the 0.3 s in which a heart does not pop again. Health is
  // unchanged, so an empty heart pops on a later refresh even without new damage.
  world.Seconds(0.3f);
  world.UI().UpdateHealthUI();
  EXPECT_TRUE(world.TweenList().IsTweening(bar.Child(1))) << "pops again once the last pop ended";

  // One point more than the canvas has hearts forces the row to grow by exactly one, and full
  // health makes the new heart a full one.
  vehicle.health = static_cast<int>(authored) + 1;
  vehicle.currentHealth = vehicle.health;
  world.UI().UpdateHealthUI();
  ASSERT_EQ(bar.ChildCount(), authored + 1) << "a heart cloned for the new point";
  Entity& added = *bar.Child(authored);
  EXPECT_EQ(added.GetComponent<Image>()->sprite, world.fullHeart);
  // Only the first three hearts are refreshed now. The added heart sits at index authored, so this
  // check relies on the canvas having at least three hearts of its own; with fewer, the added one
  // would turn empty too.
  vehicle.health = 3;
  vehicle.currentHealth = 0;
  world.UI().UpdateHealthUI();
  EXPECT_EQ(bar.ChildCount(), authored + 1) << "hearts are never removed";
  EXPECT_EQ(added.GetComponent<Image>()->sprite, world.fullHeart) << "beyond the health, untouched";
}

TEST(UiHud, EnergyTextDrawsPlainNumbersAndTheSegmentDensity) {
  UiWorld world;
  Player& vehicle = world.Vehicle();
  // Whole values print without decimals and 12.5 keeps its fraction. The multipliers fit 1 +
  // capacity / 100, giving 1.3 for 30 and 2 for 100, and do not depend on the energy used.
  const struct {
    float used, capacity;
    const char* shown;
    float multiplier;
  } cases[] = {{12, 30, "12/30", 1.3f}, {12.5f, 30, "12.5/30", 1.3f}, {0, 100, "0/100", 2}};
  for (const auto& c : cases) {
    vehicle.energyUsed = c.used;
    vehicle.energy = c.capacity;
    world.UI().UpdateEnergyUI();
    EXPECT_EQ(world.Get<Label>("Canvas/energy/text").text, c.shown);
    EXPECT_FLOAT_EQ(world.Get<Image>("Canvas/energy/bars").pixelsPerUnitMultiplier, c.multiplier);
  }
  vehicle.energyUsed = 15;
  vehicle.energy = 30;
  world.UI().UpdateEnergyUI();
  // The fill heads for 15 / 30 = 0.5 and is read just after its tween ends; read at once, it would
  // still be on its way from the previous value.
  world.Seconds(0.35f);
  EXPECT_NEAR(world.Get<Image>("Canvas/energy/energyBar").FillAmount(), 0.5f, 1e-4) << "tweened over 0.3 s";
}

TEST(UiHud, EnergyPreviewTurnsToTheSecondColourAboveOne) {
  UiWorld world;
  Image& preview = world.Get<Image>("Canvas/energy/energyNeededBar");
  world.UI().UpdateEnergyNeeded(1.0f);
  EXPECT_EQ(preview.color, world.UI().energyColors[0]);
  EXPECT_FLOAT_EQ(preview.FillAmount(), 1);
  // The limit is strict: exactly 1 keeps the first colour and 1.01 takes the second. As the fill
  // stops at 1, only the colour tells a full bar from too much.
  world.UI().UpdateEnergyNeeded(1.01f);
  EXPECT_EQ(preview.color, world.UI().energyColors[1]);
  EXPECT_FLOAT_EQ(preview.FillAmount(), 1) << "clamped: a full bar";
  world.UI().UpdateEnergyNeeded(0);
  EXPECT_FLOAT_EQ(preview.FillAmount(), 0);
}

TEST(UiHud, EntriesTheVehicleCannotAffordShowAtHalfOpacity) {
  UiWorld world({.level = 3});  // Gun (60), Shield (10)
  Player& vehicle = world.Vehicle();
  OpacityGroup& shield = world.Get<OpacityGroup>("Canvas/footer/inventory_screen/item_Shield");
  OpacityGroup& gun = world.Get<OpacityGroup>("Canvas/footer/inventory_screen/item_Gun");
  // Free energy is 30 - 20 = 10, which covers the Shield's 10 but not the Gun's 60. With 21 used
  // only 9 is left, and the Shield dims as well.
  vehicle.energy = 30;
  vehicle.energyUsed = 20;
  world.UI().UpdateEnergyUI();
  EXPECT_EQ(shield.alpha, 1) << "exactly the free energy is enough";
  EXPECT_EQ(gun.alpha, 0.5f);
  vehicle.energyUsed = 21;
  world.UI().UpdateEnergyUI();
  EXPECT_EQ(shield.alpha, 0.5f);
}

TEST(UiHud, ProgressMarkerSlidesAlongItsTrack) {
  UiWorld world;
  RectTransform& marker = world.Get<RectTransform>("Canvas/progress/levelProgress");
  const float width = world.Get<RectTransform>("Canvas/progress").SizeDelta().x;
  for (double p : {1.0, 0.5}) {
    world.Vehicle().levelProgress = p;
    world.UI().UpdateLevelProgress();
    // The marker's x is the track's width times the progress, set directly with no tween, so it
    // can be compared right after the call.
    EXPECT_FLOAT_EQ(marker.AnchoredPosition().x, width * static_cast<float>(p));
    EXPECT_FLOAT_EQ(marker.AnchoredPosition().y, 0);
  }
  // No refresh is called this time; 0.15 s is long enough for at least one of the periodic ones,
  // which come 0.1 s apart.
  world.Vehicle().levelProgress = 0.25;
  world.Seconds(0.15f);
  EXPECT_FLOAT_EQ(marker.AnchoredPosition().x, width * 0.25f) << "refreshed ten times a second";
}

}  // namespace
}  // namespace tg::ui_testing
