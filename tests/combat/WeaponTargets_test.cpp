// Which enemy a weapon holds: the targeting rules and their ties, what is
// ignored, and how a target is lost.
#include "CombatWorld.h"
#include "support/CaseName.h"

namespace tg::combat_testing {
namespace {

// Far from the vehicle and from the track, so nothing else meets it.
const Vec3 kWeaponAt{30, 0, 30};

// Picks the box, never a sphere on the same entity, because detection spheres are triggers and
// weapons ignore those. The entity must have a box.
Collider& BodyOf(Entity& e) { return *e.GetComponent<BoxCollider>(); }

// Weapons whose physical sphere is tiny, so that only the reports a test
// sends by hand reach them.
Weapon& HandFedWeapon(CombatWorld& world, TargetType type) {
  return world.MakeWeapon(kWeaponAt, kIdentity, true, [type](Weapon& w) {
    w.targetType = type;
    w.shootDistance = 0.01f;
  });
}

// The held enemy is reported first and the other second; switches says whether the second report
// takes the target over. Distances are measured from the weapon.
struct TargetCase {
  const char* name;
  TargetType type;
  float heldDistance;
  int heldHealth;
  float otherDistance;
  int otherHealth;
  bool switches;
};

void PrintTo(const TargetCase& c, std::ostream* os) {
  *os << c.name << " (held at " << c.heldDistance << " with " << c.heldHealth << ", other at " << c.otherDistance
      << " with " << c.otherHealth << ")";
}

class TargetRules : public ::testing::TestWithParam<TargetCase> {};

TEST_P(TargetRules, ACandidateReplacesTheHeldTargetOnlyWhenItWinsStrictly) {
  const TargetCase& c = GetParam();
  CombatWorld world;
  Weapon& w = HandFedWeapon(world, c.type);
  Enemy& held = world.SpawnEnemy(kWeaponAt + Vec3(c.heldDistance, 0, 0));
  held.health = c.heldHealth;
  // Placed along another axis than the held enemy, so the two do not overlap even when their
  // distances are equal.
  Enemy& other = world.SpawnEnemy(kWeaponAt + Vec3(0, 0, -c.otherDistance));
  other.health = c.otherHealth;

  w.OnTriggerStay(BodyOf(held.GetEntity()));
  // With nothing held, the first candidate is taken whatever the rule; the comparison starts with
  // the second report.
  ASSERT_EQ(w.Target(), &held.GetEntity());
  w.OnTriggerStay(BodyOf(other.GetEntity()));
  EXPECT_EQ(w.Target(), c.switches ? &other.GetEntity() : &held.GetEntity());
}

// Ties keep the held target. If an equal candidate could win, two enemies at distance 3 would take
// the target from each other with every report. Strongest compares health alone: 11 at distance 4
// beats 10 at distance 2. Latest keeps what it has, against a nearer enemy as well as a stronger
// one.
INSTANTIATE_TEST_SUITE_P(
    EveryRule, TargetRules,
    ::testing::Values(TargetCase{"ClosestNearer", TargetType::closest, 3, 10, 2, 10, true},
                      TargetCase{"ClosestTie", TargetType::closest, 3, 10, 3, 10, false},
                      TargetCase{"ClosestFarther", TargetType::closest, 3, 10, 4, 10, false},
                      TargetCase{"FarthestFarther", TargetType::farthest, 3, 10, 4, 10, true},
                      TargetCase{"FarthestTie", TargetType::farthest, 3, 10, 3, 10, false},
                      TargetCase{"FarthestNearer", TargetType::farthest, 3, 10, 2, 10, false},
                      TargetCase{"StrongestStronger", TargetType::strongest, 3, 10, 3, 20, true},
                      TargetCase{"StrongestTie", TargetType::strongest, 3, 10, 3, 10, false},
                      TargetCase{"StrongestWeaker", TargetType::strongest, 3, 20, 3, 10, false},
                      TargetCase{"StrongestIgnoresDistance", TargetType::strongest, 2, 10, 4, 11, true},
                      TargetCase{"LatestNearer", TargetType::latest, 3, 10, 2, 10, false},
                      TargetCase{"LatestStronger", TargetType::latest, 3, 10, 4, 99, false}),
    testing_support::CaseName());

TEST(WeaponTargets, StrongestNeedsAnEnemyOnBothSides) {
  CombatWorld world;
  Weapon& w = HandFedWeapon(world, TargetType::strongest);
  Entity& crate = world.CurrentScene().CreateEntity("crate");
  // The layer alone makes the crate a valid target; it has no Enemy component and so no health to
  // compare.
  crate.SetLayer(kEnemyLayer);
  crate.SetPosition(kWeaponAt + Vec3(2, 0, 0));
  Collider& crateBody = crate.AddComponent<BoxCollider>();
  Enemy& strong = world.SpawnEnemy(kWeaponAt + Vec3(3, 0, 0));
  strong.health = 100;

  w.OnTriggerStay(crateBody);
  w.OnTriggerStay(BodyOf(strong.GetEntity()));
  // Without health on the held side the rule cannot decide, and the crate stays even against an
  // enemy with 100.
  EXPECT_EQ(w.Target(), &crate);
}

TEST(WeaponTargets, OnlySolidEnemyCollidersOfAnArmedWeaponAreAcquired) {
  CombatWorld world;
  // The third argument leaves this weapon unarmed, so even a valid enemy body is ignored.
  Weapon& idle = world.MakeWeapon(kWeaponAt, kIdentity, false);
  Enemy& enemy = world.SpawnEnemy(kWeaponAt + Vec3(2, 0, 0));
  idle.OnTriggerStay(BodyOf(enemy.GetEntity()));
  EXPECT_EQ(idle.Target(), nullptr);

  Weapon& w = HandFedWeapon(world, TargetType::closest);
  // A shooter's detection sphere on the enemy is a trigger volume.
  auto& sphere = enemy.GetEntity().AddComponent<SphereCollider>();
  sphere.isTrigger = true;
  w.OnTriggerStay(sphere);
  EXPECT_EQ(w.Target(), nullptr);
  // The same solid body that is accepted below is refused here, so the layer is the only
  // difference.
  enemy.GetEntity().SetLayer(0);
  w.OnTriggerStay(BodyOf(enemy.GetEntity()));
  EXPECT_EQ(w.Target(), nullptr);
  enemy.GetEntity().SetLayer(kEnemyLayer);
  w.OnTriggerStay(BodyOf(enemy.GetEntity()));
  // Shows that the refusals above came from the trigger flag and the layer, not from the enemy or
  // the weapon.
  EXPECT_EQ(w.Target(), &enemy.GetEntity());
}

// The real sphere does the reporting here. The nearest enemy, at 2, is spawned between those at 4
// and 3, so neither the first nor the last one spawned is the right answer.
TEST(WeaponTargets, WithinOneTickTheTargetMovesToTheBestOfTheOverlappingEnemies) {
  CombatWorld world;
  Weapon& w = world.MakeWeapon(kWeaponAt);  // detection sphere of 5
  Enemy& far = world.SpawnEnemy(kWeaponAt + Vec3(4, 0, 0));
  Enemy& near = world.SpawnEnemy(kWeaponAt + Vec3(-2, 0, 0));
  Enemy& middle = world.SpawnEnemy(kWeaponAt + Vec3(0, 0, 3));
  world.Frames(2);
  EXPECT_EQ(w.Target(), &near.GetEntity());
  (void)far;
  (void)middle;
}

TEST(WeaponTargets, AnEnemyThatLeavesIsDroppedOnExitAndAcquiredAgainWhenBack) {
  CombatWorld world;
  Weapon& w = world.MakeWeapon(kWeaponAt);
  Enemy& enemy = world.SpawnEnemy(kWeaponAt + Vec3(3, 0, 0));
  world.Frames(2);
  ASSERT_EQ(w.Target(), &enemy.GetEntity());
  // 20 units is well outside the sphere's radius of 5, so the physics reports an exit, and that
  // clears the target.
  enemy.GetEntity().SetPosition(kWeaponAt + Vec3(20, 0, 0));
  world.Frames(2);
  EXPECT_EQ(w.Target(), nullptr);
  enemy.GetEntity().SetPosition(kWeaponAt + Vec3(3, 0, 0));
  world.Frames(2);
  EXPECT_EQ(w.Target(), &enemy.GetEntity());
}

TEST(WeaponTargets, AnExitOfAnotherEnemyKeepsTheTarget) {
  CombatWorld world;
  // Under this rule no later report can replace the target, so a change can only come from the
  // exits.
  Weapon& w = HandFedWeapon(world, TargetType::latest);
  Enemy& held = world.SpawnEnemy(kWeaponAt + Vec3(3, 0, 0));
  Enemy& other = world.SpawnEnemy(kWeaponAt + Vec3(-3, 0, 0));
  w.OnTriggerStay(BodyOf(held.GetEntity()));
  // An exit clears the target only if it comes from the held entity; otherwise any enemy passing
  // out of range would interrupt the aim.
  w.OnTriggerExit(BodyOf(other.GetEntity()));
  EXPECT_EQ(w.Target(), &held.GetEntity());
  w.OnTriggerExit(BodyOf(held.GetEntity()));
  EXPECT_EQ(w.Target(), nullptr);
}

TEST(WeaponTargets, ATargetTaggedDeadIsDroppedByATickThatNeitherAimsNorFiresNorCountsDown) {
  CombatWorld world;
  Weapon& w = HandFedWeapon(world, TargetType::closest);
  Enemy& enemy = world.SpawnEnemy(kWeaponAt + Vec3(3, 0, 0));
  Entity& gimbal = *w.GetEntity().Find("model/level 0/gimbal");
  const Quat before = gimbal.Rotation();
  w.OnTriggerStay(BodyOf(enemy.GetEntity()));
  // Tagged after it was acquired, so the weapon enters its tick with a dead target in hand.
  enemy.GetEntity().SetTag("Dead");
  world.Frames(1);
  EXPECT_EQ(w.Target(), nullptr);
  EXPECT_TRUE(world.Bullets().empty());
  // The countdown was at 0 and the enemy stood to the side, so a tick that still used the target
  // would have fired, reset the countdown and turned the gimbal.
  EXPECT_EQ(CombatWorld::State(w)["fire"], 0);
  EXPECT_NEAR(Angle(gimbal.Rotation(), before), 0, 1e-4);
}

TEST(WeaponTargets, ADyingEnemyIsDroppedOnTheNextTick) {
  CombatWorld world;
  Weapon& w = HandFedWeapon(world, TargetType::closest);
  Enemy& enemy = world.SpawnEnemy(kWeaponAt + Vec3(3, 0, 0));
  w.OnTriggerStay(BodyOf(enemy.GetEntity()));
  world.Frames(1);
  // The first tick with a target fires at once, so the later count is compared with this one and
  // not with zero.
  const size_t fired = world.Bullets().size();
  enemy.Damage(100);
  world.Frames(1);
  EXPECT_EQ(w.Target(), nullptr);
  EXPECT_EQ(world.Bullets().size(), fired);
}

}  // namespace
}  // namespace tg::combat_testing
