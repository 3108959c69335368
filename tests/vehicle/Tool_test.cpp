// Tools on the vehicle: sold through the item menu, a tool refunds its
// energy once and takes itself off its slot; the upgrade button ignores it.
#include <gtest/gtest.h>

#include "VehicleWorld.h"
#include "vehicle/Tool.h"

namespace tg::vehicle_testing {
namespace {

class ToolWorld : public VehicleWorld {
 public:
  ToolWorld() : VehicleWorld({.items = {{"Gun", 20}, {"Toolbox", 15}}}) {
    Entity& root = *templates.emplace_back(std::make_unique<Entity>("Toolbox template"));
    root.AddComponent<Tool>();
    root.CreateChild("model");
    for (Item& entry : Vehicle().itemsList->items)
      if (entry.itemName == "Toolbox") entry.template_ = Template{&root, "Toolbox template"};
    StartLevel();
  }
  void ReleaseOnMenu(int slot, const std::string& button) {
    Press(ScreenPoint(Slot(slot)));
    Run(0.6f);
    MoveTo(ButtonCenter(button));
    Release();
  }
};

TEST(Tool, SellingRefundsOnceAndTakesTheToolOffItsSlot) {
  ToolWorld world;
  world.Drag("Toolbox", 1);
  Ref<Entity> tool = world.Installed(1);
  ASSERT_TRUE(tool);
  EXPECT_EQ(world.Vehicle().energyUsed, 15);

  world.ReleaseOnMenu(1, "sell_btn");
  EXPECT_EQ(world.Vehicle().energyUsed, 0);
  world.Frames(1);
  EXPECT_FALSE(tool);
  EXPECT_EQ(world.Installed(1), nullptr) << "the slot counts as empty";
  EXPECT_FALSE(world.Logged("has no receiver"));

  // The slot is empty now: no menu opens, so nothing is refunded again.
  world.Press(world.ScreenPoint(world.Slot(1)));
  world.Run(0.6f);
  world.Release();
  EXPECT_EQ(world.Vehicle().energyUsed, 0);

  world.Drag("Gun", 1);
  EXPECT_EQ(world.Vehicle().energyUsed, 20) << "a new item takes the slot without a refund";
}

TEST(Tool, TheUpgradeButtonOverAToolDoesNothing) {
  ToolWorld world;
  world.Drag("Toolbox", 1);
  world.ReleaseOnMenu(1, "upgrade_btn");
  world.Frames(1);
  EXPECT_NE(world.Installed(1), nullptr);
  EXPECT_EQ(world.Vehicle().energyUsed, 15);
  EXPECT_FALSE(world.Logged("has no receiver"));
}

}  // namespace
}  // namespace tg::vehicle_testing
