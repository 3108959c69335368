// How an armed weapon installs, aims and fires: the countdown, volleys and
// barrels, the bullets' names and velocities, the spread, recoil, effects
// and sounds.
#include "CombatWorld.h"
#include "support/CaseName.h"

namespace tg::combat_testing {
namespace {

// Runs armed weapons for a counted number of frames and reads the outcome from the bullets in the
// scene, the sounds played, the tweens and the weapon's saved state. Firing tests mostly use a
// weapon that needs no target; the others hand an enemy's collider to OnTriggerStay instead of
// waiting for the detection sphere. Timing matters throughout: a frame is 1/60 s, so the
// template's fire interval of 0.5 s is 30 frames. The first volley leaves the barrel with index 1,
// which is why many checks read the second muzzle.
const Vec3 kWeaponAt{30, 0, 30};

// The entity must have a box collider, since the pointer is dereferenced unchecked.
Collider& BodyOf(Entity& e) { return *e.GetComponent<BoxCollider>(); }

// Fires on its countdown without a target; tiny sphere, so nothing is acquired.
Weapon& FreeFiring(CombatWorld& world, const std::function<void(Weapon&)>& tune = {}, Quat rotation = kIdentity) {
  return world.MakeWeapon(kWeaponAt, rotation, true, [&](Weapon& w) {
    w.alwaysFire = true;
    w.shootDistance = 0.01f;
    // The caller's tuning comes last, so it can override the two values above, as the barrel test
    // does with alwaysFire.
    if (tune) tune(w);
  });
}

// Counts the bullets lying practically on the muzzle, which means something only while bullets do
// not move.
int BulletsAt(const CombatWorld& world, Vec3 muzzle) {
  int n = 0;
  for (Entity* b : world.Bullets()) n += glm::distance(b->Position(), muzzle) < 1e-4f;
  return n;
}

TEST(WeaponInstall, InitSizesTheSphereHidesTheHintPopsTheModelInAndTakesTheVehiclesLayer) {
  CombatWorld world;
  Entity& rig = world.CurrentScene().CreateEntity("rig");
  // The layer has to be on the parent before Init, which hands it down to the weapon's whole
  // subtree.
  rig.SetLayer(kVehicleLayer);
  Entity& gun = world.CurrentScene().Clone(world.weaponTemplate, &rig);
  Weapon& w = *gun.GetComponent<Weapon>();
  // Set before Init, because Init copies the distance into the sphere's radius.
  w.shootDistance = 7;
  EXPECT_FALSE(w.ready);
  gun.SendMessage("Init");

  EXPECT_TRUE(w.ready);
  EXPECT_FLOAT_EQ(gun.GetComponent<SphereCollider>()->radius, 7);
  EXPECT_FALSE(gun.Require("dir indicator").ActiveSelf());
  Entity& model = gun.Require("model");
  // The model starts at scale zero and grows to full size within 0.6 s, so positions below it are
  // not final until then.
  EXPECT_TRUE(Near(model.LocalScale(), Vec3(0)));
  world.Run(0.6f);
  EXPECT_TRUE(Near(model.LocalScale(), Vec3(1)));
  gun.Walk(false, [](Entity& node) {
    EXPECT_EQ(node.Layer(), kVehicleLayer) << node.Path();
    return true;
  });
  // Level 0's model has two barrels; the hidden models' barrels are not collected.
  EXPECT_EQ(CombatWorld::State(w)["barrels"].size(), 2u);
  EXPECT_EQ(CombatWorld::State(w)["gimbal"], "rig/Gun/model/level 0/gimbal");
}

TEST(WeaponInstall, ABarWeaponDoesNothing) {
  CombatWorld world;
  // The third argument leaves the weapon unarmed; alwaysFire does not get around that, and the
  // countdown stays at 0.
  Weapon& w = world.MakeWeapon(kWeaponAt, kIdentity, false, [](Weapon& x) { x.alwaysFire = true; });
  world.Run(1);
  EXPECT_TRUE(world.Bullets().empty());
  EXPECT_EQ(CombatWorld::State(w)["fire"], 0);
}

TEST(WeaponFire, TheFirstVolleyComesOnTheFirstTickThatHoldsATarget) {
  CombatWorld world;
  Weapon& w = world.MakeWeapon(kWeaponAt, kIdentity, true, [](Weapon& x) { x.shootDistance = 0.01f; });
  Enemy& enemy = world.SpawnEnemy(kWeaponAt + Vec3(0, 0, 4));
  enemy.health = 1000;  // it stands in the line of fire
  // Without a target the countdown does not run.
  world.Frames(30);
  EXPECT_EQ(CombatWorld::State(w)["fire"], 0);
  EXPECT_TRUE(world.Bullets().empty());

  // The countdown already stands at 0, so the first tick with a target fires at once and then sets
  // it to fireRate.
  w.OnTriggerStay(BodyOf(enemy.GetEntity()));
  world.Frames(1);
  ASSERT_EQ(world.Bullets().size(), 1u);
  EXPECT_EQ(world.Bullets()[0]->Name(), "bullet-10");
  EXPECT_FLOAT_EQ(CombatWorld::State(w)["fire"].get<float>(), w.fireRate);
  // The next one after fireRate (0.5 s).
  world.Frames(25);
  // 25 frames are 0.42 s, short of the interval of 0.5 s; the 10 after them make 0.58 s, enough
  // for one more volley but not two.
  EXPECT_EQ(world.Bullets().size(), 1u);
  world.Frames(10);
  EXPECT_EQ(world.Bullets().size(), 2u);
}

TEST(WeaponFire, VolleysCycleThroughTheBarrelsStartingWithTheSecond) {
  CombatWorld world;
  Weapon& w = FreeFiring(world, [](Weapon& x) {
    // Holds fire while the model grows; it is switched on again once the muzzles are at their
    // final places.
    x.alwaysFire = false;
    x.bulletSpeed = 0;  // bullets stay where they were fired
    x.bulletTTL = 100;
  });
  world.Run(0.6f);  // the model has popped in: the muzzles stand still
  w.alwaysFire = true;
  // Where the muzzles stand at rest: the recoil moves a barrel as soon as it fires.
  std::vector<Vec3> muzzles;
  for (Entity* m : CombatWorld::Muzzles(w)) muzzles.push_back(m->Position());
  ASSERT_EQ(muzzles.size(), 2u);
  // Running totals per barrel, not shots per volley: the volleys go to barrels 1, 0, 1, 0.
  const std::vector<std::pair<int, int>> expected = {{0, 1}, {1, 1}, {1, 2}, {2, 2}};
  for (size_t volley = 0; volley < expected.size(); ++volley) {
    // The first volley needs one frame. Later ones get 31, the 30 of the interval and one spare
    // for rounding in the countdown.
    world.Frames(volley == 0 ? 1 : 31);
    EXPECT_EQ(BulletsAt(world, muzzles[0]), expected[volley].first) << "volley " << volley;
    EXPECT_EQ(BulletsAt(world, muzzles[1]), expected[volley].second) << "volley " << volley;
  }
}


struct MassCase {
  const char* name;
  float mass;
};

// Google Test finds this by argument-dependent lookup and prints it on failure instead of the raw
// bytes.
void PrintTo(const MassCase& c, std::ostream* os) { *os << c.name << " (mass " << c.mass << ")"; }

class BulletMass : public ::testing::TestWithParam<MassCase> {};

TEST_P(BulletMass, BulletsLeaveAtTheWeaponsSpeedWhateverTheirMass) {
  CombatWorld world;
  // Changed on the template before the weapon fires, since the bullets are copied from it.
  world.bulletTemplate.root->GetComponent<Rigidbody>()->mass = GetParam().mass;
  // The quarter turn makes the weapon face +x, so a velocity along the world's forward axis would
  // fail.
  Weapon& w = FreeFiring(world, {}, FromEuler(Vec3(0, 90, 0)));
  world.Frames(1);
  ASSERT_EQ(world.Bullets().size(), 1u);
  Entity& bullet = *world.Bullets()[0];
  EXPECT_EQ(bullet.GetComponent<Rigidbody>()->mass, GetParam().mass);
  // A push that depended on mass would leave the heavy bullet 40 times slower than the unit one.
  EXPECT_TRUE(Near(bullet.GetComponent<Rigidbody>()->Velocity(), w.bulletSpeed * CombatWorld::Muzzles(w)[1]->Forward(),
                   1e-3f));
}

// Google Test needs generated names to be unique and made of letters, digits and underscores, so
// new cases should keep to plain words.
INSTANTIATE_TEST_SUITE_P(Masses, BulletMass,
                         ::testing::Values(MassCase{"Light", 0.05f}, MassCase{"Unit", 1.0f}, MassCase{"Heavy", 40.0f}),
                         testing_support::CaseName());

TEST(WeaponFire, SpreadZeroSendsEveryBulletAlongTheMuzzle) {
  CombatWorld world;
  Weapon& w = FreeFiring(world, [](Weapon& x) { x.bulletAmount = 8; });
  world.Frames(1);
  ASSERT_EQ(world.Bullets().size(), 8u);
  const Vec3 along = w.bulletSpeed * CombatWorld::Muzzles(w)[1]->Forward();
  for (Entity* b : world.Bullets()) EXPECT_TRUE(Near(b->GetComponent<Rigidbody>()->Velocity(), along, 1e-3f));
}

TEST(WeaponFire, SpreadLiesAlongTheWeaponsOwnAxesNotTheMuzzles) {
  CombatWorld world;
  // Yaw and roll together tilt the weapon's axes away from the world's, so spread along world axes
  // would show.
  const Quat turned = FromEuler(Vec3(0, 60, 20));
  Weapon& w = FreeFiring(
      world,
      [](Weapon& x) {
        x.bulletAmount = 20;
        x.bulletSpread = 0.3f;
      },
      turned);
  // The muzzles point up and aside of the weapon's own forward.
  Entity& gimbal = *w.GetEntity().Find("model/level 0/gimbal");
  gimbal.SetLocalEulerAngles(Vec3(-40, 30, 0));
  world.Frames(1);
  ASSERT_EQ(world.Bullets().size(), 20u);
  const Vec3 forward = CombatWorld::Muzzles(w)[1]->Forward();
  const Vec3 up = turned * kUp, right = turned * kRight, ahead = turned * kForward;
  float widest = 0;
  for (Entity* b : world.Bullets()) {
    // Undoes velocity = speed * (forward + offset) to get the offset alone. With speed 10, forward
    // (0,0,1) and velocity (2,0,10) it is (0.2,0,0).
    const Vec3 s = b->GetComponent<Rigidbody>()->Velocity() / w.bulletSpeed - forward;
    // The offset has no part along the weapon's up axis; along right and ahead it stays within
    // bulletSpread.
    EXPECT_NEAR(glm::dot(s, up), 0, 1e-4f);
    EXPECT_LE(std::abs(glm::dot(s, right)), 0.3f + 1e-4f);
    EXPECT_LE(std::abs(glm::dot(s, ahead)), 0.3f + 1e-4f);
    widest = std::max(widest, glm::length(s));
  }
  // Zero spread would satisfy the bounds above, so at least one of the 20 bullets must stray
  // visibly.
  EXPECT_GT(widest, 0.05f);
}

TEST(WeaponFire, WithoutATargetAnAimingWeaponFiresWhereItPointsAndDoesNotTurn) {
  CombatWorld world;
  Weapon& w = FreeFiring(world);
  Entity& gimbal = *w.GetEntity().Find("model/level 0/gimbal");
  const Quat before = gimbal.Rotation();
  world.Run(1.2f);
  // The volleys fall at about 0, 0.5 and 1.0 s.
  EXPECT_EQ(world.Plays("shoot"), 3);
  EXPECT_NEAR(Angle(gimbal.Rotation(), before), 0, 1e-4f);
}

TEST(WeaponAim, TheGimbalTurnsAtRotateSpeedTowardWhereTheTargetsCentreWas) {
  CombatWorld world;
  Weapon& w = world.MakeWeapon(kWeaponAt, kIdentity, true, [](Weapon& x) {
    x.shootDistance = 0.01f;
    x.rotateSpeed = 90;
  });
  Enemy& enemy = world.SpawnEnemy(kWeaponAt + Vec3(4, 0, 0));
  Entity& gimbal = *w.GetEntity().Find("model/level 0/gimbal");
  w.OnTriggerStay(BodyOf(enemy.GetEntity()));
  world.Frames(1);
  // 90 degrees per second over 1/60 s is 1.5 degrees; the target is about a quarter turn away, so
  // the step is not cut short.
  EXPECT_NEAR(Angle(gimbal.Rotation(), kIdentity), 1.5f, 1e-3f);
  world.Run(2);
  // The enemy stands still, so the aim settles on its renderer's centre (1 m up).
  const Vec3 centre = enemy.GetEntity().Require("model").GetComponent<MeshRenderer>()->WorldBounds().center;
  EXPECT_NEAR(Angle(gimbal.Rotation(), LookRotation(centre - kWeaponAt)), 0, 1e-2f);
}

TEST(WeaponAim, TheAimLeadsBackToWhereAMovingTargetWasAStepAgo) {
  CombatWorld world;
  Weapon& w = world.MakeWeapon(kWeaponAt, kIdentity, true, [](Weapon& x) {
    x.shootDistance = 0.01f;
    // Over 1600 degrees a frame, so the gimbal reaches its aim within one tick and its rotation
    // shows the aim point itself.
    x.rotateSpeed = 100000;
  });
  Enemy& enemy = world.SpawnEnemy(kWeaponAt + Vec3(4, 0, 0));
  Entity& gimbal = *w.GetEntity().Find("model/level 0/gimbal");
  w.OnTriggerStay(BodyOf(enemy.GetEntity()));
  // The weapon holds the target for one tick before the jump, so the next tick has an earlier
  // position to compare with.
  world.Frames(1);
  const Vec3 before = enemy.GetEntity().Position();
  enemy.GetEntity().SetPosition(before + Vec3(0, 0, 1));
  world.Frames(1);
  const Vec3 centre = enemy.GetEntity().Require("model").GetComponent<MeshRenderer>()->WorldBounds().center;
  // The last step is added backwards: a target that moved from z = 30 to z = 31 is aimed at as if
  // still at z = 30.
  const Vec3 aimed = centre + (before - enemy.GetEntity().Position());
  EXPECT_NEAR(Angle(gimbal.Rotation(), LookRotation(aimed - kWeaponAt)), 0, 1e-2f);
}

TEST(WeaponFire, EachVolleyFlashesRecoilsAndPlaysTheShotAtAJitteredPitch) {
  CombatWorld world;
  Weapon& w = FreeFiring(world, [](Weapon& x) {
    x.soundPitch = 1.5f;
    // The long interval keeps a second volley out of the test and sets the recoil to 0.3 s each
    // way.
    x.fireRate = 3;
  });
  world.Frames(1);
  Entity& barrel = *CombatWorld::Muzzles(w)[1]->Parent();
  EXPECT_EQ(w.GetEntity().FindChild("shootFX") != nullptr, true);
  EXPECT_TRUE(Tweens(world.CurrentScene()).IsTweening(&barrel));
  ASSERT_EQ(world.Plays("shoot"), 1);
  const float pitch = world.audio->RecentPlays().back().pitch;
  // The jitter is at most 0.2 either side of soundPitch 1.5.
  EXPECT_GE(pitch, 1.3f);
  EXPECT_LE(pitch, 1.7f);
  // Out by one unit and back, a tenth of the fire interval each way.
  const float rest = 0;
  world.Run(0.3f);
  EXPECT_NEAR(barrel.LocalPosition().z, rest - 1, 0.05f);
  world.Run(0.35f);
  EXPECT_NEAR(barrel.LocalPosition().z, rest, 1e-4f);
  EXPECT_FALSE(Tweens(world.CurrentScene()).IsTweening(&barrel));
  // The flash goes after 2 s.
  world.Run(1.5f);
  // The three runs add up to 2.15 s: past the flash's 2 s, but before the next volley at 3 s would
  // add another.
  EXPECT_EQ(w.GetEntity().FindChild("shootFX"), nullptr);
}

TEST(WeaponFire, MissingOptionalFlashAndSoundAreSkipped) {
  CombatWorld world;
  Weapon& w = FreeFiring(world, [](Weapon& x) {
    x.shootFX = Template{};
    x.shootSound = nullptr;
  });
  world.Frames(1);
  EXPECT_EQ(world.Bullets().size(), 1u);
  EXPECT_EQ(world.Plays("shoot"), 0);
  EXPECT_EQ(w.GetEntity().FindChild("shootFX"), nullptr);
  EXPECT_FALSE(world.Logged("fault"));
}

TEST(WeaponFire, BulletsGoAfterTheirTimeToLive) {
  CombatWorld world;
  FreeFiring(world, [](Weapon& x) {
    x.bulletTTL = 0.2f;
    // Keeps the next volley away, so an empty list can only mean that the bullet expired.
    x.fireRate = 3;
  });
  world.Frames(1);
  EXPECT_EQ(world.Bullets().size(), 1u);
  world.Run(0.25f);
  EXPECT_TRUE(world.Bullets().empty());
}

// The first swing covers 30 degrees from rest to one end; after that each second covers the full
// 60 to the other end.
TEST(WeaponSweep, AnInstalledWeaponSwingsHalfTheAngleEachWayAboutItsVerticalAxis) {
  CombatWorld world;
  Weapon& w = world.MakeWeapon(kWeaponAt, kIdentity, true, [](Weapon& x) { x.autoRotateDegrees = 60; });
  Entity& gun = w.GetEntity();
  world.Run(1);
  world.Frames(1);
  EXPECT_NEAR(Angle(gun.LocalRotation(), FromEuler(Vec3(0, -30, 0))), 0, 0.5f);
  world.Run(1);
  EXPECT_NEAR(Angle(gun.LocalRotation(), FromEuler(Vec3(0, 30, 0))), 0, 1.0f);
  world.Run(1);
  EXPECT_NEAR(Angle(gun.LocalRotation(), FromEuler(Vec3(0, -30, 0))), 0, 1.0f);
}

TEST(WeaponSale, RemoveDestroysTheWeapon) {
  CombatWorld world;
  Weapon& w = FreeFiring(world);
  // The Ref turns empty when the entity is destroyed, whereas the plain reference w must not be
  // used after the frame below.
  Ref<Entity> gun = &w.GetEntity();
  gun->SendMessage("Remove", {}, true);
  world.Frames(1);
  EXPECT_FALSE(gun);
}

}  // namespace
}  // namespace tg::combat_testing
