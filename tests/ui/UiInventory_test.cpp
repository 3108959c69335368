// The inventory bar, the item menu and info panel, the upgrades screen and
// the shuffle behind its offers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/ui/Label.h"
#include "ui/ListExtensions.h"
#include "UiWorld.h"

namespace tg::ui_testing {
namespace {

// Covers what the UI manager builds from the vehicle's item catalogue, namely bar entries, info
// text and upgrade cards, together with the item menu's hold on time and the shuffle by itself.
// Tests that need other upgrades copy the catalogue, edit the copy and give it to the vehicle
// before the screen opens, because opening is what makes the cards. A press on a card then either
// spends coins, upgrades the vehicle and closes the screen, or plays the error sound and leaves
// everything as it was.
std::vector<std::string> Names(const Entity& parent) {
  std::vector<std::string> out;
  for (Entity* e : parent.Children())
    if (!e->IsDestroying()) out.push_back(e->Name());
  return out;
}

TEST(UiInventory, BarFollowsTheCatalogueOrderFilteredByTheLevel) {
  // Level 3 leaves out the Cannon from the middle of the list, and the remaining entries keep
  // their order.
  const struct {
    int level;
    std::vector<std::string> entries;
  } cases[] = {{1, {"item_Gun"}}, {2, {"item_Gun", "item_Cannon", "item_Shield"}}, {3, {"item_Gun", "item_Shield"}}};
  for (const auto& c : cases) {
    UiWorld world({.level = c.level});
    Entity& bar = world.Node("Canvas/footer/inventory_screen");
    EXPECT_EQ(Names(bar), c.entries) << "level " << c.level;
    // substr(5) cuts off the five characters of "item_", so "item_Shield" looks up "Shield". Only
    // the last entry's cost is compared.
    EXPECT_EQ(bar.Require(c.entries.back() + "/cost/text").RequireComponent<Label>().text,
              std::to_string(world.Vehicle().itemsList->FindItem(c.entries.back().substr(5))->energy))
        << "the entry shows the energy the item draws";
  }
}

TEST(UiInventory, ItemMenuSlowsTimeWhileOpen) {
  UiWorld world;
  world.StartLevel();
  world.UI().ToggleItemMenu(true, Vec3(1, 2, 3));
  Entity& menu = world.Node("Canvas/item_menu");
  EXPECT_TRUE(menu.ActiveSelf());
  EXPECT_FLOAT_EQ(world.engine.time.timeScale, 0.3f);
  EXPECT_TRUE(world.TweenList().IsTweening(&menu));
  world.Seconds(0.6f);  // 0.15 s of scaled time takes 0.5 s at 0.3
  EXPECT_FALSE(world.TweenList().IsTweening(&menu)) << "a 0.15 s scale-in";
  // Closing has to put the time scale back to 1, or play would go on at 0.3.
  world.UI().ToggleItemMenu(false, Vec3(0));
  EXPECT_FALSE(menu.ActiveSelf());
  EXPECT_FLOAT_EQ(world.engine.time.timeScale, 1);
}

TEST(UiInventory, ItemInfoNamesTheItemInBoldAmber) {
  UiWorld world;
  const ItemsList& catalogue = *world.Vehicle().itemsList;
  world.UI().ShowItemInfo(*catalogue.FindItem("Gun"));
  EXPECT_TRUE(world.Node("Canvas/item_info").ActiveSelf());
  EXPECT_EQ(world.Get<Label>("Canvas/item_info/text").text,
            "<b><color=#FFCC00>Gun</color></b>\nFires at the closest enemy.");
  // The Shield has no description, yet the line break after its name stays in the text.
  world.UI().ShowItemInfo(*catalogue.FindItem("Shield"));
  EXPECT_EQ(world.Get<Label>("Canvas/item_info/text").text, "<b><color=#FFCC00>Shield</color></b>\n");
  world.UI().HideItemInfo();
  EXPECT_FALSE(world.Node("Canvas/item_info").ActiveSelf());
}

TEST(UiInventory, EveryOpeningShowsThreeFreshCards) {
  UiWorld world;
  Entity& container = world.Node("Canvas/upgrades_screen/container");
  // The screen is opened twice with no closing in between, so the second opening must replace the
  // first three cards. The frame after each opening lets the old ones go; ChildCount, unlike
  // Names, does not skip entities being destroyed.
  for (int opening = 0; opening < 2; ++opening) {
    world.UI().ToggleUpgradesScreen(true);
    world.Frames(1);
    std::vector<std::string> cards = Names(container);
    ASSERT_EQ(container.ChildCount(), 3u) << "never six";
    // The cards come in shuffled order, so they are sorted before the comparison.
    std::sort(cards.begin(), cards.end());
    EXPECT_EQ(cards, (std::vector<std::string>{"upgrade_Energy", "upgrade_Health", "upgrade_Slot"}));
  }
  world.UI().ToggleUpgradesScreen(false);
  EXPECT_FALSE(world.Node("Canvas/upgrades_screen").ActiveSelf());
  EXPECT_EQ(container.ChildCount(), 3u) << "closing leaves the cards";
}

TEST(UiInventory, FewerThanThreeUpgradesShowAsManyCards) {
  UiWorld world;
  // Editing a copy leaves the catalogue that was loaded with the scene as it is.
  auto catalogue = std::make_shared<ItemsList>(*world.Vehicle().itemsList);
  catalogue->upgrades.resize(2);
  world.Vehicle().itemsList = catalogue;
  world.UI().ToggleUpgradesScreen(true);
  world.Frames(1);
  EXPECT_EQ(world.Node("Canvas/upgrades_screen/container").ChildCount(), 2u);
  EXPECT_TRUE(world.Node("Canvas/upgrades_screen").ActiveSelf());
  EXPECT_FALSE(world.Logged("UIManager")) << "no fault";
}

// An opened screen with the one card "upgrade_Energy" (cost 100).
Entity& OpenWithEnergyCard(UiWorld& world) {
  auto catalogue = std::make_shared<ItemsList>(*world.Vehicle().itemsList);
  // With a single upgrade left the shuffle has nothing to choose, so the card is certain. Index 1
  // must be the Energy upgrade, since the path returned below names it.
  catalogue->upgrades = {catalogue->upgrades[1]};
  world.Vehicle().itemsList = catalogue;
  world.StartLevel();
  world.UI().ToggleUpgradesScreen(true);
  world.Frames(1);
  return world.Node("Canvas/upgrades_screen/container/upgrade_Energy");
}

TEST(UiInventory, CoinsEqualToTheCostBuyTheUpgrade) {
  UiWorld world;
  Entity& card = OpenWithEnergyCard(world);
  const float capacity = world.Vehicle().energy;
  // Exactly the cost, the edge case: a test for more coins than the cost would refuse this
  // purchase.
  world.Game().coins = 100;
  world.PressUi(card);
  world.Release();
  EXPECT_EQ(world.Game().coins, 0);
  EXPECT_GT(world.Vehicle().energy, capacity) << "the vehicle applied the upgrade";
  EXPECT_FALSE(world.Node("Canvas/upgrades_screen").ActiveSelf());
  EXPECT_EQ(card.Parent(), &world.Node("Canvas")) << "the card stays visible below the screen's parent";
  // The card is still read after this second, so it has to outlive its flight; it ends at scale 0
  // but is not yet destroyed.
  world.Seconds(1);
  EXPECT_FLOAT_EQ(card.LocalScale().x, 0) << "it flew off and shrank away";
  EXPECT_EQ(world.Plays("error"), 0);
}

TEST(UiInventory, RefusalGivesOneFeedbackPerThreeTenths) {
  UiWorld world;
  Entity& card = OpenWithEnergyCard(world);
  // One coin short of the cost of 100.
  world.Game().coins = 99;
  world.PressUi(card);
  world.Release();
  world.PressUi(card);
  world.Release();
  EXPECT_EQ(world.Plays("error"), 1) << "the second press within 0.3 s does nothing";
  EXPECT_EQ(world.Game().coins, 99);
  EXPECT_TRUE(world.Node("Canvas/upgrades_screen").ActiveSelf());
  // Lets the 0.3 s pause run out, after which a refused press gives feedback again.
  world.Seconds(0.35f);
  world.PressUi(card);
  EXPECT_EQ(world.Plays("error"), 2);
}

TEST(ListExtensions, ShuffleGivesEachOrderOfThreeEqualChance) {
  // The fixed seed gives the same counts on every run, so the tolerance below cannot fail by
  // chance now and then.
  Random random(2024);
  std::map<std::vector<int>, int> seen;
  // Three elements have 3! = 6 orders, so each is expected 1000 times. The variance is 6000 x 1/6
  // x 5/6, about 833, whose root is the 29 used below.
  const int draws = 6000;
  for (int i = 0; i < draws; ++i) {
    std::vector<int> list{0, 1, 2};
    ListExtensions::Shuffle(list, random);
    ++seen[list];
  }
  ASSERT_EQ(seen.size(), 6u);
  // One sixth each; five standard deviations (about 29) either side.
  for (const auto& [order, count] : seen) EXPECT_NEAR(count, draws / 6, 145);
}

TEST(ListExtensions, ShortListsStayAsTheyAre) {
  Random random(1);
  // The empty list is the risky case: size() - 1 wraps to a huge unsigned number there, so a
  // shuffle looping from it would run out of bounds.
  std::vector<int> none;
  std::vector<int> one{7};
  ListExtensions::Shuffle(none, random);
  ListExtensions::Shuffle(one, random);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(one, std::vector<int>{7});
}

}  // namespace
}  // namespace tg::ui_testing
