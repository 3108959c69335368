// Slot building: grabbing, the drag over the slots, install within the
// energy capacity and its refusal, presses on slots and pickups, upgrades.
#include <gtest/gtest.h>

#include <cmath>

#include "VehicleWorld.h"
#include "support/CaseName.h"

namespace tg::vehicle_testing {
namespace {

// The number is the energy an item takes. Gun and Big together use 90 of the capacity of 100, so
// the other four can land exactly on the limit or one above it.
const std::vector<ItemDef> kItems = {{"Gun", 20}, {"Big", 70}, {"Cannon", 30},
                                      {"Laser", 31}, {"Shield", 10}, {"Spike", 11}};

// Takes the absolute dot product because q and -q describe the same rotation. The tolerance leaves
// room for rounding along the parent chain.
bool SameRotation(Quat a, Quat b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }

// How often the item was initialised: 0 while it is dragged, 1 once installed. The item must have
// a TestItem, as the component is used unchecked.
int Inits(Entity& item) { return item.GetComponent<TestItem>()->inits; }

// Counts how often an event of the vehicle is raised.
struct EventCounter {
  int calls = 0;
  void Count() { ++calls; }
};

// Null when nothing has the name, which is how the tests see that a clone or an effect is gone.
Entity* FindInScene(VehicleWorld& world, const std::string& name) {
  return world.CurrentScene().FindByName(name, true);
}

// --- grabbing and the drag

TEST(PlayerSlots, GrabSlowsTimeAndTheCloneFollowsThePointerFiveUnitsBeforeTheCamera) {
  VehicleWorld world({.items = kItems});
  world.StartLevel();
  Player& p = world.Vehicle();
  // The key is the catalogue name behind "item_", while the clone in the scene carries the bare
  // name.
  p.GrabItem("item_Cannon");
  EXPECT_TRUE(p.isDragging);
  EXPECT_FLOAT_EQ(world.TimeScale(), 0.3f);
  Entity* clone = FindInScene(world, "Cannon");
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->Parent(), nullptr);
  EXPECT_EQ(clone->Position(), Vec3(0));
  EXPECT_EQ(Inits(*clone), 0) << "inert until installed";

  // The drag follows a held pointer. Pressing over empty space starts it without touching a slot.
  world.Press(world.EmptySpace());
  const Vec2 pointer(300, 700);
  world.MoveTo(pointer);
  Camera& camera = *Camera::Main(world.CurrentScene());
  // The third component is the distance from the camera, so the clone keeps 5 units of depth
  // wherever the pointer goes.
  const Vec3 expected = camera.ScreenToWorldPoint(Vec3(pointer, 5));
  EXPECT_LT(glm::distance(clone->Position(), expected), 1e-4f);

  world.Release();
  EXPECT_FALSE(p.isDragging);
  EXPECT_FLOAT_EQ(world.TimeScale(), 1);
  // Destruction takes effect by the next frame, so the scene is searched only after one has run.
  world.Frames(1);
  EXPECT_EQ(FindInScene(world, "Cannon"), nullptr) << "let go over nothing: the clone is discarded";
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(world.Installed(i));
  EXPECT_EQ(p.energyUsed, 0);
}

TEST(PlayerSlots, InstalledItemSitsOnItsSlotUnderWeaponsOnTheVehicleLayer) {
  VehicleWorld world({.items = kItems});
  world.StartLevel();
  Player& p = world.Vehicle();
  EventCounter equipped;
  p.onItemEquiped.Add(&equipped, &EventCounter::Count);

  world.Drag("Cannon", 2);
  Entity* item = world.Installed(2);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Name(), "Cannon");
  EXPECT_EQ(item->Parent(), &world.Weapons());
  // The item hangs under the weapons node but takes over the slot's local position, so both
  // parents must share the same frame for the two to coincide.
  EXPECT_EQ(item->LocalPosition(), world.Slot(2).LocalPosition());
  EXPECT_TRUE(SameRotation(item->Rotation(), world.Slot(2).Rotation())) << "turned to the slot during the drag";
  EXPECT_EQ(item->Layer(), Player::kVehicleLayer);
  EXPECT_EQ(item->Require("model/barrel").Layer(), Player::kVehicleLayer);
  EXPECT_EQ(item->Require("level 2 model").Layer(), 0) << "hidden nodes keep their layer";
  // Together with the 0 checked during a drag, this pins initialisation to the moment of install,
  // and to once.
  EXPECT_EQ(Inits(*item), 1);
  EXPECT_EQ(p.energyUsed, 30);
  EXPECT_EQ(equipped.calls, 1);
  EXPECT_EQ(world.Plays("equip"), 1);
  EXPECT_FALSE(world.Indicator().ActiveSelf());
  Entity* fx = FindInScene(world, "installFX");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->Parent(), &world.VehicleNode());
  world.Run(3.2f);
  EXPECT_EQ(FindInScene(world, "installFX"), nullptr) << "the effect goes after 3 s";
}

// --- the energy rule

struct EnergyCase {
  // One drop onto a vehicle that already uses 90 of 100. The sum is only text for messages;
  // usedAfter is the expected total, which stays at 90 when the install is refused.
  const char* name;
  const char* sum;
  bool replace;          // onto the slot holding "Gun" (20) instead of an empty one
  const char* dragged;   // energy: Cannon 30, Laser 31, Shield 10, Spike 11
  bool installs;
  float usedAfter;
};

void PrintTo(const EnergyCase& c, std::ostream* os) { *os << c.name << " (" << c.sum << ")"; }

class PlayerEnergyRule : public testing::TestWithParam<EnergyCase> {};

TEST_P(PlayerEnergyRule, InstallMayReachTheCapacityButNotExceedIt) {
  const EnergyCase c = GetParam();
  VehicleWorld world({.items = kItems});
  world.StartLevel();
  Player& p = world.Vehicle();
  world.Drag("Gun", 0);
  world.Drag("Big", 1);
  ASSERT_EQ(p.energyUsed, 90);
  // A Ref turns false once its entity is destroyed, so it can tell below whether the old gun is
  // gone. A plain pointer would dangle.
  Ref<Entity> gun = world.Installed(0);
  const int target = c.replace ? 0 : 2;

  world.Drag(c.dragged, target);
  // Lets the replaced gun or the refused clone disappear before the checks look for them.
  world.Frames(1);
  EXPECT_EQ(p.energyUsed, c.usedAfter);
  Entity* now = world.Installed(target);
  if (c.installs) {
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->Name(), c.dragged);
    EXPECT_EQ(world.Plays("error"), 0);
    if (c.replace) {
      EXPECT_FALSE(gun) << "the replaced item is gone";
    }
  } else {
    // A refusal is heard once and shown in exactly one popup, while an accepted install plays no
    // error at all.
    EXPECT_EQ(world.Plays("error"), 1);
    EXPECT_EQ(world.Popups(),
              std::vector<std::string>{"<color=#FF6B5E>NO</color> <color=#00F4FF>ENERGY</color>"});
    EXPECT_EQ(FindInScene(world, c.dragged), nullptr) << "the refused clone is destroyed";
    if (c.replace) {
      // The capacity is checked before the old item is touched, so a refused replacement leaves
      // the very same gun in place.
      EXPECT_EQ(now, gun.Get()) << "the slot keeps its old item";
    } else {
      EXPECT_EQ(now, nullptr);
    }
    EXPECT_FALSE(world.Indicator().ActiveSelf());
  }
}

// 100 passes and 101 fails, both with and without a replacement. The old item's energy comes off
// first: otherwise Cannon over Gun would count 90 + 30 = 120 and be refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerEnergyRule,
    testing::Values(EnergyCase{"CannonReplacing", "90 - 20 + 30 = 100 replaces", true, "Cannon", true, 100},
                    EnergyCase{"LaserReplacing", "90 - 20 + 31 = 101 is refused", true, "Laser", false, 90},
                    EnergyCase{"ShieldIntoEmpty", "90 + 10 = 100 into an empty slot", false, "Shield", true, 100},
                    EnergyCase{"SpikeIntoEmpty", "90 + 11 = 101 is refused", false, "Spike", false, 90}),
    testing_support::CaseName());

TEST(PlayerSlots, ReplacedItemGetsNoRemoveAndNoRemovalEvent) {
  VehicleWorld world({.items = kItems});
  world.StartLevel();
  Player& p = world.Vehicle();
  EventCounter removed;
  p.onItemRemoved.Add(&removed, &EventCounter::Count);
  world.Drag("Gun", 1);
  Ref<Entity> gun = world.Installed(1);
  // The counter is static and keeps its value across tests, so only the difference from here on
  // means anything.
  const int removalsBefore = TestItem::removals;
  world.Drag("Shield", 1);
  EXPECT_FALSE(gun) << "replaced";
  EXPECT_EQ(TestItem::removals, removalsBefore) << "the replaced gun heard no Remove";
  EXPECT_EQ(removed.calls, 0);
  // The gun's energy is still given back without a removal: 20 - 20 + 10 = 10.
  EXPECT_EQ(p.energyUsed, 10);
}

// --- the item menu

// Opens the menu of `slot` with a press, waits for it to scale in, and lets go
// over `button` (or over nothing).
void ReleaseOnMenu(VehicleWorld& world, int slot, const std::string& button) {
  world.Press(world.ScreenPoint(world.Slot(slot)));
  world.Run(0.6f);
  // The button's place is read only now, after the wait, because the menu is still growing right
  // after the press.
  world.MoveTo(button.empty() ? world.EmptySpace() : world.ButtonCenter(button));
  world.Release();
}

TEST(PlayerSlots, SaleRefundsOnceRemovesTheItemAndFreesTheSlot) {
  VehicleWorld world({.items = kItems});
  world.StartLevel();
  Player& p = world.Vehicle();
  EventCounter removed;
  p.onItemRemoved.Add(&removed, &EventCounter::Count);
  world.Drag("Gun", 0);
  world.Drag("Cannon", 2);
  ASSERT_EQ(p.energyUsed, 50);
  Ref<Entity> cannon = world.Installed(2);

  ReleaseOnMenu(world, 2, "sell_btn");
  // The full 30 of the cannon comes back as soon as the button is released: 50 - 30 = 20.
  EXPECT_EQ(p.energyUsed, 20);
  EXPECT_EQ(removed.calls, 1);
  EXPECT_FALSE(world.ItemMenu().ActiveSelf());
  EXPECT_FLOAT_EQ(world.TimeScale(), 1);
  Entity* fx = FindInScene(world, "removeFX");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->Parent(), &world.Slot(2));
  // The sold item is destroyed by the next frame, which empties its Ref. The entry itself stays in
  // the list, so slot indices do not shift.
  world.Frames(1);
  EXPECT_FALSE(cannon) << "the sold item took itself off";
  EXPECT_EQ(world.Installed(2), nullptr) << "its entry counts as empty";
  EXPECT_EQ(p.installedItems.size(), 4u);

  // The old entry must count as empty here: 20 + 31 = 51. Refunding the cannon a second time would
  // give 21.
  world.Drag("Laser", 2);
  EXPECT_EQ(p.energyUsed, 51) << "the next item installs without a second refund";
  ReleaseOnMenu(world, 2, "");
  EXPECT_EQ(p.energyUsed, 51) << "a release away from the buttons only closes the menu";
  EXPECT_EQ(removed.calls, 1);
}

TEST(PlayerSlots, UpgradeButtonRaisesTheLevelOfTheItemOfTheLastPressedSlot) {
  VehicleWorld world({.items = kItems});
  world.StartLevel();
  world.Drag("Gun", 1);
  world.Drag("Cannon", 3);
  // The gun in slot 1 is the control: the upgrade must go to the slot whose menu was opened. It
  // takes no energy, so the total stays 20 + 30 = 50.
  ReleaseOnMenu(world, 3, "upgrade_btn");
  EXPECT_EQ(world.Installed(3)->GetComponent<TestItem>()->upgrades, 1);
  EXPECT_EQ(world.Installed(1)->GetComponent<TestItem>()->upgrades, 0);
  EXPECT_EQ(world.Vehicle().energyUsed, 50);
}

// --- the drag across slots

TEST(PlayerSlots, DragAcrossTwoSlotsFlashesEachOnceWithinHalfASecondOfRealTime) {
  VehicleWorld world({.items = kItems});
  world.StartLevel();
  Player& p = world.Vehicle();
  Entity& a = world.Slot(0);
  Entity& b = world.Slot(3);
  p.GrabItem("item_Gun");
  // Kept to the end to show that the dragged clone itself is installed, not a new copy.
  Entity& clone = *FindInScene(world, "Gun");
  world.Press(world.EmptySpace());

  // Entering a slot starts its flash and, with it, the sound, the indicator half a unit above the
  // slot and the turn of the clone.
  world.MoveTo(world.ScreenPoint(a));
  EXPECT_EQ(world.Plays("slot"), 1);
  EXPECT_TRUE(world.Indicator().ActiveSelf());
  EXPECT_EQ(world.Indicator().Position(), a.Position() + Vec3(0, 0.5f, 0));
  EXPECT_GT(world.SlotMaterial(0).color().x, VehicleWorld::kSlotColor.x) << "flashing from white";

  world.MoveTo(world.ScreenPoint(b));
  EXPECT_EQ(world.Plays("slot"), 2);
  EXPECT_EQ(world.Indicator().Position(), b.Position() + Vec3(0, 0.5f, 0));
  const Quat turnedToB = clone.Rotation();
  EXPECT_TRUE(SameRotation(turnedToB, b.Rotation()));

  // While a slot is still flashing, entering it again skips the whole reaction, so indicator and
  // clone still point to B although the pointer is over A.
  world.MoveTo(world.ScreenPoint(a));  // a few frames after A's flash began
  EXPECT_EQ(world.Plays("slot"), 2) << "no sound";
  EXPECT_EQ(world.Indicator().Position(), b.Position() + Vec3(0, 0.5f, 0)) << "no indicator move";
  EXPECT_EQ(clone.Rotation(), turnedToB) << "no turn";

  // The drag slows time to 0.3, so 0.6 s of real time is only 0.18 s of scaled time. A flash on
  // scaled time would still be running.
  world.Run(0.6f);  // held still on A; its flash ends after 0.5 s of real time
  EXPECT_LT(glm::distance(world.SlotMaterial(0).color(), VehicleWorld::kSlotColor), 1e-5f) << "back to its colour";
  world.MoveTo(world.ScreenPoint(b));
  // B's flash has ended too, so both entries react again and the count goes from 2 to 4.
  world.MoveTo(world.ScreenPoint(a));
  EXPECT_EQ(world.Plays("slot"), 4) << "both flash again once their tweens are over";

  world.Release();
  EXPECT_EQ(world.Installed(0), &clone) << "A is the current slot at the release";
}

TEST(PlayerSlots, OtherLayersOnTheSlotMaskKeepTheCurrentSlotAndEmptySpaceClearsIt) {
  VehicleWorld world({.items = kItems});
  world.StartLevel();
  Entity& deck = world.CurrentScene().CreateEntity("deck");
  deck.SetLayer(3);  // on the slot mask, not a slot
  deck.SetPosition(Vec3(0, -2, 0));
  deck.AddComponent<BoxCollider>().size = Vec3(4, 1, 1);
  Player& p = world.Vehicle();

  p.GrabItem("item_Gun");
  world.Press(world.EmptySpace());
  world.MoveTo(world.ScreenPoint(world.Slot(1)));
  // The deck is hit by the slot ray but is no slot. Such a hit leaves the current slot alone,
  // unlike a ray that hits nothing.
  world.MoveTo(world.ScreenPoint(deck));
  world.Release();
  ASSERT_NE(world.Installed(1), nullptr) << "released over the deck: installs into the last slot";

  p.GrabItem("item_Shield");
  world.Press(world.EmptySpace());
  world.MoveTo(world.ScreenPoint(world.Slot(2)));
  // Hitting nothing forgets slot 2, so the release has no target and the shield is thrown away.
  world.MoveTo(world.EmptySpace());
  world.Release();
  world.Frames(1);
  EXPECT_EQ(world.Installed(2), nullptr);
  EXPECT_EQ(FindInScene(world, "Shield"), nullptr) << "released over nothing: discarded";
  // Only the gun's 20 remains: the discarded shield was never charged.
  EXPECT_EQ(p.energyUsed, 20);
}

// --- presses in play

TEST(PlayerSlots, PressOnAnEmptySlotOnlyRemembersItsIndex) {
  VehicleWorld world({.items = kItems});
  world.StartLevel();
  // The index is stored before the slot is known to hold anything, so it changes even when no menu
  // follows.
  world.Press(world.ScreenPoint(world.Slot(2)));
  EXPECT_EQ(world.State()["activeSlotIndex"], 2);
  EXPECT_FALSE(world.ItemMenu().ActiveSelf()) << "no menu over an empty slot";
  EXPECT_FALSE(world.Indicator().ActiveSelf());
  world.Release();
  // Only an opened menu or a drag slows time, so this press and release leave it at 1.
  EXPECT_FLOAT_EQ(world.TimeScale(), 1);
}

TEST(PlayerSlots, OnePressOpensTheMenuOfAnOccupiedSlotAndCollectsThePickupInFront) {
  VehicleWorld world({.items = kItems});
  world.StartLevel();
  world.Drag("Gun", 1);
  Entity& slot = world.Slot(1);
  // Builds a small trigger sphere with a pickup on it and returns the component, so the caller can
  // read how often it was collected.
  auto pickupAt = [&](const std::string& name, int layer, Vec3 at) -> TestPickup& {
    Entity& e = world.CurrentScene().CreateEntity(name);
    e.SetLayer(layer);
    e.SetPosition(at);
    auto& sphere = e.AddComponent<SphereCollider>();
    sphere.radius = 0.2f;
    sphere.isTrigger = true;
    return e.AddComponent<TestPickup>();
  };
  // Three units in front of the slot, so one press at the slot's screen point reaches both.
  // Neither hit may block the other.
  const Vec3 inFront = slot.Position() + Vec3(0, 0, -3);
  TestPickup& coin = pickupAt("coin", Player::kPickupLayer, inFront);

  world.Press(world.ScreenPoint(slot));
  EXPECT_EQ(world.State()["activeSlotIndex"], 1);
  EXPECT_TRUE(world.ItemMenu().ActiveSelf()) << "the menu opened over the slot";
  EXPECT_TRUE(world.Indicator().ActiveSelf());
  EXPECT_EQ(coin.pickedUp, 1);
  world.Release();

  // On the pickup mask but not on the pickup layer: not collected.
  world.CurrentScene().Destroy(coin.GetEntity());
  // The coin must be gone before the decoy takes its place, or it could still receive the second
  // press.
  world.Frames(1);
  TestPickup& decoy = pickupAt("decoy", 3, inFront);
  world.Press(world.ScreenPoint(slot));
  // Being hit by the pickup ray is not enough: the layer of the hit object is compared as well,
  // and layer 3 fails that test.
  EXPECT_EQ(decoy.pickedUp, 0);
}

TEST(PlayerSlots, PointerIsIgnoredOutsidePlay) {
  VehicleWorld world({.items = kItems});
  world.StartLevel();
  world.Game().gameState = GameState::Paused;
  // Grabbing is not tied to the game state, so the drag does start. Only the pointer handling
  // waits for play.
  world.Vehicle().GrabItem("item_Gun");
  world.Press(world.EmptySpace());
  world.MoveTo(world.ScreenPoint(world.Slot(0)));
  world.Release();
  EXPECT_EQ(world.Plays("slot"), 0);
  // The skipped release leaves the drag open, with the clone neither installed nor discarded.
  EXPECT_TRUE(world.Vehicle().isDragging) << "no release was handled";
  EXPECT_EQ(world.Installed(0), nullptr);
}

// --- catalogue lookups at grab time

TEST(PlayerSlots, GrabProcessesEveryEntryOfADuplicatedName) {
  // Two entries with one name but different energy, so the amounts below show which entry was
  // used.
  VehicleWorld world({.items = {{"Twin", 12}, {"Twin", 40}}});
  world.StartLevel();
  world.Vehicle().GrabItem("item_Twin");
  world.Frames(1);
  int clones = 0;
  // The comparison adds 1 for a root with the name. Both clones are still there a frame after the
  // grab.
  for (Entity* root : world.CurrentScene().Roots()) clones += root->Name() == "Twin";
  EXPECT_EQ(clones, 2) << "the earlier clone is left behind";
  world.Press(world.EmptySpace());
  world.MoveTo(world.ScreenPoint(world.Slot(0)));
  world.Release();
  // The grab loop runs through the whole catalogue and the later match overwrites the earlier, so
  // 40 is charged, while GetItem stops at the first match and reports 12.
  EXPECT_EQ(world.Vehicle().energyUsed, 40) << "the last match is the one dragged";
  EXPECT_EQ(world.Vehicle().GetItem(world.Installed(0))->energy, 12) << "lookups find the first entry";
}

// --- upgrades at a checkpoint

struct UpgradeCase {
  // One purchase and the state expected after it. healthAfter is the maximum and
  // currentHealthAfter the points left; the two differ only when the vehicle was hurt.
  const char* name;
  const char* key;
  int currentHealthBefore;
  int healthAfter, currentHealthAfter;
  float energyAfter;
  int shownSlotsAfter;  // of 5, with the level allowing 3
};

void PrintTo(const UpgradeCase& c, std::ostream* os) {
  *os << c.name << " (\"" << c.key << "\" at health " << c.currentHealthBefore << ")";
}

class PlayerUpgrades : public testing::TestWithParam<UpgradeCase> {};

TEST_P(PlayerUpgrades, UpgradeAppliesItsKeyAndResumesTheRide) {
  const UpgradeCase c = GetParam();
  VehicleWorld world({.slots = 5, .playerSlots = 3, .moveSpeed = 2});
  world.StartLevel();
  Player& p = world.Vehicle();
  // Written directly instead of through Damage, so no invincibility or hit effect comes into play.
  p.currentHealth = c.currentHealthBefore;
  p.CheckpointEnter();
  // Read while slot 3 is still hidden, because the upgrade shrinks it first and grows it back to
  // this size.
  const Vec3 slotScale = world.Slot(3).LocalScale();

  p.Upgrade(c.key);
  EXPECT_EQ(p.health, c.healthAfter);
  EXPECT_EQ(p.currentHealth, c.currentHealthAfter);
  EXPECT_EQ(p.energy, c.energyAfter);
  EXPECT_EQ(world.Game().gameState, GameState::Ready);
  EXPECT_FLOAT_EQ(world.TimeScale(), 1);
  // 2 + 0.2, the same for a real upgrade and an unknown key, since resuming does not depend on the
  // purchase.
  EXPECT_FLOAT_EQ(p.moveSpeed, 2.2f);
  int shown = 0;
  for (int i = 0; i < 5; ++i) shown += world.Slot(i).ActiveSelf();
  EXPECT_EQ(shown, c.shownSlotsAfter);
  // Only the slot upgrade brings the count from 3 to 4. Slots 3 and 4 are both hidden at that
  // point, and slot 3 is the one revealed.
  if (c.shownSlotsAfter == 4) {
    EXPECT_TRUE(world.Slot(3).ActiveSelf()) << "the lower index first";
    world.Frames(2);
    EXPECT_LT(world.Slot(3).LocalScale().x, slotScale.x) << "grows from nothing";
    // With the two frames above, nearly 0.4 s have passed. The growth is over, and the scale must
    // match the authored one exactly.
    world.Run(0.35f);
    EXPECT_EQ(world.Slot(3).LocalScale(), slotScale);
  }
}

// A health upgrade depends on the state before it: at 5 of 5 it gives 6 of 6, but at 3 of 5 it
// heals to 4 and leaves the maximum at 5.
INSTANTIATE_TEST_SUITE_P(Keys, PlayerUpgrades,
                         testing::Values(UpgradeCase{"HealthAtFullRaisesTheMaximum", "upgrade_Health", 5, 6, 6, 100, 3},
                                         UpgradeCase{"HealthWhenHurtHealsOne", "upgrade_Health", 3, 5, 4, 100, 3},
                                         UpgradeCase{"EnergyRaisesTheCapacity", "upgrade_Energy", 5, 5, 5, 125, 3},
                                         UpgradeCase{"SlotShowsOneMore", "upgrade_Slot", 5, 5, 5, 100, 4},
                                         UpgradeCase{"MagnetChangesNoneOfThese", "upgrade_Magnet", 5, 5, 5, 100, 3},
                                         UpgradeCase{"UnknownKeyChangesNothing", "none", 5, 5, 5, 100, 3}),
                         testing_support::CaseName());

TEST(PlayerSlots, SlotUpgradeShowsOneSlotPerPurchaseAndNothingOnceAllAreShown) {
  VehicleWorld world({.slots = 3, .playerSlots = 1});
  world.StartLevel();
  Player& p = world.Vehicle();
  // Three purchases for two hidden slots: the count goes from 1 to 2 to 3, and the last finds
  // nothing left to show.
  for (int i = 0; i < 3; ++i) {
    p.CheckpointEnter();
    p.Upgrade("upgrade_Slot");
  }
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(world.Slot(i).ActiveSelf());
  // The vehicle starts at speed 0 here, so three resumes give 3 * 0.2 = 0.6, the purchase without
  // a slot included.
  EXPECT_FLOAT_EQ(p.moveSpeed, 0.6f) << "each purchase still resumes the ride";
}

}  // namespace
}  // namespace tg::vehicle_testing
