// Boosters on the vehicle: weapons raised by the boosters whose volume they
// overlap, lowered at the sale only when the booster raised them, the boost
// effect, and the arrows of the "Upgrade" kind that light up their slots.
// Items are installed and sold through the vehicle's own drag and menu.
#include <gtest/gtest.h>

#include "../fixtures/pickups/PickupsData.h"
#include "VehicleWorld.h"
#include "combat/Weapon.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/CaseName.h"
#include "vehicle/Booster.h"

namespace tg::vehicle_testing {
namespace {

constexpr int kLevels = 3;
constexpr Color kCyan{0, 1, 1, 1};
constexpr Color kRestColor{1, 0.5f, 0, 1};
// How far before the camera the vehicle holds a dragged item.
constexpr float kDragDepth = 5;
// Three physics ticks at the drag's slow motion.
constexpr int kHeldFrames = 12;
const std::vector<ItemDef> kItems = {{"Gun", 20}, {"Booster", 10}, {"Second Booster", 10}, {"Upgrade Booster", 10}};

// The vehicle world with a real weapon and real boosters in the catalogue.
// Slots sit 1.2 units apart: a booster's volume (1.2 wide) reaches the
// detection sphere (radius 0.7) of a weapon on a neighbouring slot, not one
// two slots away. The camera is as close to the slots as the drag depth, so
// a dragged item floats over the slot the finger holds, inside the range of
// the weapons next to it, as in the game.
class BoosterWorld : public VehicleWorld {
 public:
  BoosterWorld() : VehicleWorld({.items = kItems}) {
    upgradeFX = NewTemplate("upgradeFX");
    downgradeFX = NewTemplate("downgradeFX");
    boostFX = NewTemplate("boostFX");
    Use("Gun", GunTemplate());
    for (const char* name : {"Booster", "Second Booster", "Upgrade Booster"}) Use(name, BoosterTemplate());
    CurrentScene().Find("Main Camera")->SetPosition(Vec3(0, 1, -kDragDepth));
    StartLevel();
  }

  // Grabs the item, drags it over the slot, holds it there for a few physics
  // ticks of the slowed drag and lets go, like VehicleWorld::Drag.
  void Install(const std::string& item, int slot) {
    Vehicle().GrabItem("item_" + item);
    Press(EmptySpace());
    MoveTo(ScreenPoint(Slot(slot)));
    Frames(kHeldFrames);
    Release();
  }
  Weapon& GunOn(int slot) const { return *Installed(slot)->GetComponent<Weapon>(); }
  Booster& BoosterOn(int slot) const { return *Installed(slot)->GetComponent<Booster>(); }
  // Physics ticks enough for the overlaps of a fresh install to be reported.
  void Settle() { Frames(4); }
  // Presses the slot, waits for the menu and lets go on `button`.
  void ReleaseOnMenu(int slot, const std::string& button) {
    Press(ScreenPoint(Slot(slot)));
    Run(0.6f);
    MoveTo(ButtonCenter(button));
    Release();
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (Entity* root : CurrentScene().Roots())
      root->Walk(true, [&](const Entity& e) {
        n += e.Name() == name && !e.IsDestroying();
        return true;
      });
    return n;
  }

  Template upgradeFX, downgradeFX, boostFX;

 private:
  Template NewTemplate(const std::string& name) {
    Entity& root = *templates.emplace_back(std::make_unique<Entity>(name));
    return Template{&root, name};
  }
  void Use(const std::string& item, const Template& t) {
    for (Item& entry : Vehicle().itemsList->items)
      if (entry.itemName == item) entry.template_ = t;
  }
  // Its own kinematic body: the vehicle's body carries every item, and
  // colliders of one body never report to each other.
  static void OwnBody(Entity& root) {
    root.AddComponent<Rigidbody>().isKinematic = true;
  }

  Template GunTemplate() {
    Template t = NewTemplate("Gun template");
    Entity& root = *t.root;
    Weapon& w = root.AddComponent<Weapon>();
    w.levels.resize(kLevels);
    w.shootDistance = 0.7f;
    w.upgradeFX = upgradeFX;
    w.downgradeFX = downgradeFX;
    // Authored like the shipped weapons: the volume is the range, before the install too.
    auto& range = root.AddComponent<SphereCollider>();
    range.isTrigger = true;
    range.radius = w.shootDistance;
    OwnBody(root);
    root.AddComponent<AudioSource>();
    Entity& model = root.CreateChild("model");
    for (int i = 0; i < kLevels; ++i) model.CreateChild("level " + std::to_string(i));
    root.CreateChild("dir indicator");
    return t;
  }

  // Arrows under "fx", placed on the booster over slot 1: one a little above
  // slot 2, one 1.8 units above slot 0 (out of reach), one over empty space.
  Template BoosterTemplate() {
    Template t = NewTemplate("Booster template");
    Entity& root = *t.root;
    Booster& b = root.AddComponent<Booster>();
    b.boostFX = boostFX;
    b.slotColor = kRestColor;
    auto& volume = root.AddComponent<BoxCollider>();
    volume.size = Vec3(1.2f, 1, 1);
    volume.isTrigger = true;
    OwnBody(root);
    root.CreateChild("model").SetLocalScale(Vec3(0.5f));
    root.CreateChild("dir");
    Entity& fx = root.CreateChild("fx");
    fx.CreateChild("toward slot 2").SetLocalPosition(Vec3(kSlotSpacing, 0.5f, 0));
    fx.CreateChild("too far above slot 0").SetLocalPosition(Vec3(-kSlotSpacing, 1.8f, 0));
    fx.CreateChild("over nothing").SetLocalPosition(Vec3(0, 0.5f, 2));
    return t;
  }
};

TEST(Booster, AWeaponOverlappingTwoBoostersIsRaisedOnceByEach) {
  BoosterWorld world;
  world.Install("Booster", 0);
  world.Install("Second Booster", 2);
  world.Install("Gun", 1);
  world.Settle();
  Weapon& gun = world.GunOn(1);
  EXPECT_EQ(gun.level, 2);
  for (int slot : {0, 2}) {
    Booster& b = world.BoosterOn(slot);
    ASSERT_EQ(b.connectedWeapons.size(), 1u);
    EXPECT_EQ(b.connectedWeapons[0].Get(), &gun);
  }
  EXPECT_EQ(world.Count("boostFX"), 2);
}

// Installs in order, then sales one by one, each followed by the weapon's
// level: whichever comes first, a booster next to the weapon raises it once.
struct InstallCase {
  std::string name;
  std::vector<std::pair<std::string, int>> installs;  // item, slot
  int level;                                          // of the weapon on slot 1 after the installs
  std::vector<std::pair<int, int>> sales;             // slot sold, the weapon's level after it
};

void PrintTo(const InstallCase& c, std::ostream* os) { *os << c.name << " (weapon level " << c.level << ")"; }

class BoosterInstallOrder : public ::testing::TestWithParam<InstallCase> {};

TEST_P(BoosterInstallOrder, RaisesOncePerBoosterAndEachSaleLowersWhatItRaised) {
  const InstallCase& c = GetParam();
  BoosterWorld world;
  for (const auto& [item, slot] : c.installs) {
    world.Install(item, slot);
    world.Settle();
  }
  Weapon& gun = world.GunOn(1);
  EXPECT_EQ(gun.level, c.level);
  EXPECT_EQ(world.Count("boostFX"), c.level);
  for (const auto& [slot, level] : c.sales) {
    world.Run(3);  // the weapon's own effects have gone
    world.ReleaseOnMenu(slot, "sell_btn");
    world.Settle();
    EXPECT_EQ(gun.level, level) << "after the sale on slot " << slot;
    EXPECT_EQ(world.Installed(slot), nullptr);
  }
  EXPECT_EQ(world.Count("boostFX"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, BoosterInstallOrder,
    ::testing::Values(InstallCase{"BoosterAfterWeapon", {{"Gun", 1}, {"Booster", 2}}, 1, {{2, 0}}},
                      InstallCase{"WeaponAfterBooster", {{"Booster", 2}, {"Gun", 1}}, 1, {{2, 0}}},
                      InstallCase{"TwoBoostersAfterWeapon", {{"Gun", 1}, {"Booster", 0}, {"Second Booster", 2}}, 2,
                                  {{0, 1}, {2, 0}}},
                      InstallCase{"WeaponBetweenTwoBoosters", {{"Booster", 0}, {"Second Booster", 2}, {"Gun", 1}}, 2,
                                  {{2, 1}, {0, 0}}}),
    testing_support::CaseName());

TEST(Booster, ConnectingRaisesByOneWithTheBoostEffectAndTheSaleLowersOnceAndTakesTheEffect) {
  BoosterWorld world;
  world.Install("Gun", 1);
  world.Install("Booster", 2);
  world.Settle();
  Weapon& gun = world.GunOn(1);
  EXPECT_EQ(gun.level, 1);
  EXPECT_EQ(world.Count("upgradeFX"), 1);
  Entity* fx = world.CurrentScene().FindByName("boostFX");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->Parent(), world.Installed(2)) << "the effect belongs to the booster";
  EXPECT_LT(glm::distance(fx->Position(), gun.GetEntity().Position()), 1e-4f) << "and sits on the weapon";
  EXPECT_GT(std::abs(glm::dot(fx->Rotation(), kIdentity)), 1 - 1e-5f);

  world.Run(3);  // the weapon's own effects have gone
  world.ReleaseOnMenu(2, "sell_btn");
  world.Frames(1);
  EXPECT_EQ(gun.level, 0);
  EXPECT_EQ(world.Count("downgradeFX"), 1) << "lowered once";
  EXPECT_EQ(world.Count("boostFX"), 0);
  EXPECT_EQ(world.Installed(2), nullptr);
  EXPECT_EQ(world.Vehicle().energyUsed, 20);
}

TEST(Booster, AWeaponAtItsTopLevelConnectsWithoutRisingAndKeepsItsBoughtLevelAtTheSale) {
  BoosterWorld world;
  world.Install("Gun", 1);
  for (int i = 0; i < kLevels - 1; ++i) world.ReleaseOnMenu(1, "upgrade_btn");
  Weapon& gun = world.GunOn(1);
  ASSERT_EQ(gun.level, kLevels - 1);
  world.Run(3);

  world.Install("Booster", 2);
  world.Settle();
  Booster& booster = world.BoosterOn(2);
  ASSERT_EQ(booster.connectedWeapons.size(), 1u) << "it connects";
  EXPECT_EQ(gun.level, kLevels - 1);
  EXPECT_EQ(world.Count("upgradeFX"), 1) << "the weapon still shows its upgrade effect";
  EXPECT_EQ(world.Count("boostFX"), 1);

  world.ReleaseOnMenu(2, "sell_btn");
  world.Frames(1);
  EXPECT_EQ(gun.level, kLevels - 1) << "the levels the player bought stay";
  EXPECT_EQ(world.Count("downgradeFX"), 0);
}

TEST(Booster, AWeaponThatLeftTheVolumeKeepsItsRaisedLevelAfterTheSale) {
  BoosterWorld world;
  world.Install("Gun", 1);
  world.Install("Booster", 2);
  world.Settle();
  Weapon& gun = world.GunOn(1);
  ASSERT_EQ(gun.level, 1);
  gun.GetEntity().SetLocalPosition(world.Slot(1).LocalPosition() + Vec3(0, 0, 5));
  world.Settle();
  EXPECT_TRUE(world.BoosterOn(2).connectedWeapons.empty());

  world.ReleaseOnMenu(2, "sell_btn");
  world.Frames(1);
  EXPECT_EQ(gun.level, 1);
}

TEST(Booster, AConnectedWeaponSoldBeforeTheBoosterIsSkippedAtTheSale) {
  BoosterWorld world;
  world.Install("Gun", 1);
  world.Install("Booster", 2);
  world.Settle();
  ASSERT_EQ(world.BoosterOn(2).connectedWeapons.size(), 1u);
  world.ReleaseOnMenu(1, "sell_btn");
  world.Frames(1);
  ASSERT_EQ(world.Installed(1), nullptr);
  world.ReleaseOnMenu(2, "sell_btn");
  world.Frames(1);
  EXPECT_EQ(world.Installed(2), nullptr);
  EXPECT_EQ(world.Vehicle().energyUsed, 0);
  EXPECT_FALSE(world.Logged("Booster on"));
}

TEST(Booster, ADraggedBoosterTouchingAWeaponRaisesNothing) {
  BoosterWorld world;
  world.Install("Gun", 1);
  world.Vehicle().GrabItem("item_Booster");  // made at the world origin, over the weapon
  world.Frames(4);
  world.Press(world.EmptySpace());
  world.Release();
  world.Frames(4);
  EXPECT_EQ(world.GunOn(1).level, 0);
  EXPECT_EQ(world.Count("boostFX"), 0);
}

TEST(Booster, InstallPopsTheModelInAndHidesThePlacementHint) {
  BoosterWorld world;
  world.Install("Booster", 1);
  Entity& booster = *world.Installed(1);
  EXPECT_TRUE(world.BoosterOn(1).ready);
  EXPECT_FALSE(booster.Require("dir").ActiveSelf());
  EXPECT_LT(booster.Require("model").LocalScale().x, 0.5f);
  world.Run(0.6f);
  EXPECT_NEAR(booster.Require("model").LocalScale().x, 0.5f, 1e-5f);
}

TEST(Booster, UpgradeBoosterArrowsShowOnlyWhereASlotIsWithinReachAndTintIt) {
  BoosterWorld world;
  world.CurrentScene().System<PhysicsSystem>().World().SetLayerName(Player::kSlotLayer, "Items");
  for (int i = 0; i < 4; ++i) world.Slot(i).SetName("slot");
  world.Install("Upgrade Booster", 1);
  Booster& booster = world.BoosterOn(1);
  Entity& fx = booster.GetEntity().Require("fx");
  EXPECT_TRUE(fx.Require("toward slot 2").ActiveSelf());
  EXPECT_FALSE(fx.Require("too far above slot 0").ActiveSelf());
  EXPECT_FALSE(fx.Require("over nothing").ActiveSelf());
  ASSERT_EQ(booster.touchingSlots.size(), 1u);
  EXPECT_EQ(booster.touchingSlots[0].Get(), &world.Slot(2));

  world.Run(0.6f);
  EXPECT_EQ(world.SlotMaterial(2).color(), kCyan);
  EXPECT_EQ(world.SlotMaterial(0).color(), VehicleWorld::kSlotColor);

  world.ReleaseOnMenu(1, "sell_btn");
  world.Run(0.6f);
  EXPECT_EQ(world.SlotMaterial(2).color(), kRestColor) << "the tint back runs on after the booster is gone";
}

TEST(Booster, ABoosterWithoutUpgradeInItsNameLeavesItsArrowsAndTheSlotsAlone) {
  BoosterWorld world;
  world.CurrentScene().System<PhysicsSystem>().World().SetLayerName(Player::kSlotLayer, "Items");
  for (int i = 0; i < 4; ++i) world.Slot(i).SetName("slot");
  world.Install("Booster", 1);
  Booster& booster = world.BoosterOn(1);
  for (Entity* arrow : booster.GetEntity().Require("fx").Children()) EXPECT_TRUE(arrow->ActiveSelf());
  EXPECT_TRUE(booster.touchingSlots.empty());
  world.Run(0.6f);
  EXPECT_EQ(world.SlotMaterial(2).color(), VehicleWorld::kSlotColor);
}

TEST(Booster, WithoutALayerNamedItemsTheArrowsHideAndTheInstallSaysSo) {
  BoosterWorld world;
  for (int i = 0; i < 4; ++i) world.Slot(i).SetName("slot");
  world.Install("Upgrade Booster", 1);
  Booster& booster = world.BoosterOn(1);
  for (Entity* arrow : booster.GetEntity().Require("fx").Children()) EXPECT_FALSE(arrow->ActiveSelf());
  EXPECT_TRUE(booster.touchingSlots.empty());
  EXPECT_TRUE(world.Logged("no physics layer is named \"Items\""));
}

TEST(Booster, TheUpgradeButtonOverABoosterDoesNothing) {
  BoosterWorld world;
  world.Install("Booster", 1);
  world.ReleaseOnMenu(1, "upgrade_btn");
  EXPECT_NE(world.Installed(1), nullptr);
  EXPECT_EQ(world.Vehicle().energyUsed, 10);
  EXPECT_FALSE(world.Logged("has no receiver"));
}

TEST(Booster, AnAuthoredTemplateReadsItsFieldsByName) {
  pickups_testing::PickupsData data;
  ASSERT_TRUE(data.installed);
  const Booster& b = data.Template("UpgradeBooster").RequireComponent<Booster>();
  EXPECT_EQ(b.boostFX.root.Get(), &data.Template("Splash"));
  EXPECT_NEAR(b.slotColor.z, 0x99 / 255.0f, 1e-6f);
  EXPECT_FALSE(b.ready);
  EXPECT_TRUE(b.connectedWeapons.empty());
  EXPECT_TRUE(b.touchingSlots.empty());
}

}  // namespace
}  // namespace tg::vehicle_testing
