// Shooting enemies: their start, the wake-up, the first shot and the rate,
// the per-frame turn limit, firing only while Ready, and their death.
#include "CombatWorld.h"
#include "support/CaseName.h"

namespace tg::combat_testing {
namespace {

std::vector<Entity*> Shots(const CombatWorld& world) { return world.TopLevel("Bullet"); }

// Frames until the shooter is alert (at most 30).
int WakeUp(CombatWorld& world, const EnemyShooter& shooter, float dt = kFrame) {
  // The cap of 30 frames ends the wait for a shooter that never wakes. Running into it is not
  // reported as a failure, so a test that depends on the wake-up has to check ready itself.
  int frames = 0;
  while (!shooter.ready && frames < 30) {
    world.Frames(1, dt);
    ++frames;
  }
  return frames;
}

TEST(ShooterStart, SizesItsSphereAndRangeMarkerAndListensForItsDeath) {
  CombatWorld world;
  EnemyShooter& shooter = world.SpawnShooter(Vec3(30, 0, 30), kIdentity, [](EnemyShooter& s) { s.shootDistance = 5; });
  world.Frames(1);
  Entity& e = shooter.GetEntity();
  // The sphere is twice the range: a shootDistance of 5 gives a radius of 10. The sphere therefore
  // reaches further than the shooter may fire, and being inside it is not enough to wake the
  // shooter.
  EXPECT_FLOAT_EQ(e.GetComponent<SphereCollider>()->radius, 10);
  EXPECT_TRUE(Near(e.Require("body/area").LocalScale(), Vec3(2)));
  // The single subscriber is the shooter's own; the death test below expects the count to fall to
  // 0 once the component is removed.
  EXPECT_EQ(e.GetComponent<Enemy>()->onDeath.Count(), 1u);
}

struct WakeCase {
  const char* name;
  float distance;
  bool wakes;
};

void PrintTo(const WakeCase& c, std::ostream* os) {
  *os << c.name << " (distance " << c.distance << (c.wakes ? ", wakes)" : ", sleeps on)");
}

class ShooterWake : public ::testing::TestWithParam<WakeCase> {};

TEST_P(ShooterWake, TheVehicleMustComeStrictlyWithinShootDistance) {
  const WakeCase& c = GetParam();
  CombatWorld world;
  world.StartLevel();
  EnemyShooter& shooter = world.SpawnShooter(world.VehicleNode().Position() + Vec3(c.distance, 0, 0), kIdentity,
                                             [](EnemyShooter& s) { s.shootDistance = 5; });
  // Five frames leave room for waking up and firing, since the first shot belongs to the wake-up
  // frame. A sleeper must have neither ready set nor a bullet out after the same time.
  world.Frames(5);
  EXPECT_EQ(shooter.ready, c.wakes);
  EXPECT_EQ(Shots(world).empty(), !c.wakes);
}

// With a range of 5, 4.9 wakes the shooter and exactly 5 does not, which fixes the comparison as
// strict. At 8 the vehicle is within the sphere of radius 10 but outside the range, so the
// distance test has to reject it.
INSTANTIATE_TEST_SUITE_P(Range, ShooterWake,
                         ::testing::Values(WakeCase{"Inside", 4.9f, true}, WakeCase{"AtTheRange", 5, false},
                                           WakeCase{"InTheSphereBeyondTheRange", 8, false}),
                         testing_support::CaseName());

TEST(ShooterFire, TheFirstShotComesOnTheFrameOfTheWakeUpThenOneEveryFireRate) {
  CombatWorld world;
  world.StartLevel();
  EnemyShooter& shooter = world.SpawnShooter(world.VehicleNode().Position() + Vec3(4, 0, 0), kIdentity,
                                             [](EnemyShooter& s) {
                                               s.shootDistance = 5;
                                               s.fireRate = 0.5f;
                                               s.bulletSpeed = 12;
                                             });
  WakeUp(world, shooter);
  ASSERT_TRUE(shooter.ready);
  // WakeUp returns right after the frame that set ready, with no further frame run. A bullet that
  // is already there must have been fired in that same frame.
  ASSERT_EQ(Shots(world).size(), 1u);
  Entity& shot = *Shots(world)[0];
  const Entity& muzzle = shooter.shootPoint.Require();
  EXPECT_TRUE(Near(shot.GetComponent<Rigidbody>()->Velocity(), 12.0f * muzzle.Forward(), 1e-3f));
  ASSERT_EQ(world.TopLevel("enemyShotFX").size(), 1u);
  EXPECT_TRUE(Near(world.TopLevel("enemyShotFX")[0]->Position(), muzzle.Position()));
  // The rate is 0.5 s. After 0.45 s the second shot is not yet due; the next 0.1 s brings the time
  // to about 0.55 s, past the second shot but well short of the third at 1 s.
  world.Run(0.45f);
  EXPECT_EQ(Shots(world).size(), 1u);
  world.Run(0.1f);
  EXPECT_EQ(Shots(world).size(), 2u);
  // Shots and flashes go after 3 s.
  world.Run(2.5f);
  // At about 3.05 s, shots were due at 0, 0.5, 1, 1.5, 2, 2.5 and 3 s, seven in all. The first has
  // outlived its 3 s, so at most six remain. It is an upper bound because a bullet may also vanish
  // earlier.
  EXPECT_LE(Shots(world).size(), 6u);
  EXPECT_LE(world.TopLevel("enemyShotFX").size(), 6u);
}

struct FrameTimeCase {
  const char* name;
  float dt;
};

void PrintTo(const FrameTimeCase& c, std::ostream* os) { *os << c.name << " (" << c.dt << " s)"; }

class ShooterTurn : public ::testing::TestWithParam<FrameTimeCase> {};

TEST_P(ShooterTurn, ItTurnsAtMostRotateSpeedDegreesPerFrameWhateverTheFrameTime) {
  const float dt = GetParam().dt;
  CombatWorld world;
  world.StartLevel();
  // 25 away: the roster leaves it idle, so only the shooter turns it.
  EnemyShooter& shooter = world.SpawnShooter(world.VehicleNode().Position() + Vec3(25, 0, 0), kIdentity,
                                             [](EnemyShooter& s) { s.shootDistance = 30; });
  Entity& e = shooter.GetEntity();
  // The shooter stands on the +x side of the vehicle and starts with the identity rotation, so it
  // has to turn 90 degrees to look along -x.
  const Quat facing = LookRotation(Vec3(-1, 0, 0));
  WakeUp(world, shooter, dt);
  ASSERT_TRUE(shooter.ready);
  for (int frame = 1; frame <= 4; ++frame) {
    // The angle is read before the next frame runs, so frame 1 measures the turn already made on
    // the wake-up frame. The expected angles are 30, 60, 90 and 90: the fourth step must not
    // overshoot. The same numbers hold for both frame times, which rules out scaling the step by
    // dt.
    EXPECT_NEAR(Angle(e.Rotation(), kIdentity), std::min(30.0f * frame, 90.0f), 1e-2f) << "frame " << frame;
    world.Frames(1, dt);
  }
  // The angle from the start is the same for a turn to either side; only this comparison shows
  // that it turned towards the vehicle.
  EXPECT_NEAR(Angle(e.Rotation(), facing), 0, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, ShooterTurn,
                         ::testing::Values(FrameTimeCase{"SixtyPerSecond", 1.0f / 60},
                                           FrameTimeCase{"ThirtyPerSecond", 1.0f / 30}),
                         testing_support::CaseName());

TEST(ShooterTurn, WithoutLookAtPlayerItKeepsItsFacing) {
  CombatWorld world;
  world.StartLevel();
  EnemyShooter& shooter = world.SpawnShooter(world.VehicleNode().Position() + Vec3(25, 0, 0), kIdentity,
                                             [](EnemyShooter& s) {
                                               s.shootDistance = 30;
                                               s.lookAtPlayer = false;
                                             });
  WakeUp(world, shooter);
  world.Frames(5);
  EXPECT_NEAR(Angle(shooter.GetEntity().Rotation(), kIdentity), 0, 1e-3f);
  // Switching off lookAtPlayer stops the turning alone; the shooter still wakes and fires, along
  // its unchanged facing.
  EXPECT_FALSE(Shots(world).empty());
}

TEST(ShooterFire, AnAlertShooterKeepsFiringAfterTheVehicleLeftItsRange) {
  CombatWorld world;
  world.StartLevel();
  EnemyShooter& shooter = world.SpawnShooter(world.VehicleNode().Position() + Vec3(4, 0, 0), kIdentity,
                                             [](EnemyShooter& s) { s.shootDistance = 5; });
  WakeUp(world, shooter);
  world.VehicleNode().SetPosition(Vec3(0, 0, -60));
  world.Frames(5);
  // Counted after the vehicle has gone. The 2 s that follow are shorter than a shot's 3 s life, so
  // a higher count can only come from new shots.
  const size_t before = Shots(world).size();
  world.Run(2);
  EXPECT_TRUE(shooter.ready);
  EXPECT_GT(Shots(world).size(), before);
}

TEST(ShooterFire, OutsideReadyItNeitherFiresNorCountsDown) {
  CombatWorld world;
  world.StartLevel();
  EnemyShooter& shooter = world.SpawnShooter(world.VehicleNode().Position() + Vec3(4, 0, 0), kIdentity,
                                             [](EnemyShooter& s) {
                                               s.shootDistance = 5;
                                               s.fireRate = 0.3f;
                                             });
  WakeUp(world, shooter);
  world.Frames(3);
  world.Game().gameState = GameState::Paused;
  // The saved "fire" value is compared before and after the pause; if the countdown ran on while
  // nothing was fired, the bullet count alone would not show it.
  const Json fire = CombatWorld::State(shooter)["fire"];
  const size_t shots = Shots(world).size();
  // 2.5 s spans eight fire periods of 0.3 s but stays below a shot's 3 s life, so an unchanged
  // count means that nothing was fired.
  world.Run(2.5f);
  EXPECT_EQ(CombatWorld::State(shooter)["fire"], fire);
  EXPECT_EQ(Shots(world).size(), shots);
  world.Game().gameState = GameState::Ready;
  // Three shots are due in 1.1 s, at 0.3 s apart, so the count rises even if the shot from before
  // the pause expires meanwhile.
  world.Run(1.1f);
  EXPECT_GT(Shots(world).size(), shots);
}

TEST(ShooterDeath, ItsEnemysDeathPutsItToSleepAndRemovesIt) {
  CombatWorld world;
  world.StartLevel();
  EnemyShooter& shooter = world.SpawnShooter(world.VehicleNode().Position() + Vec3(4, 0, 0), kIdentity,
                                             [](EnemyShooter& s) { s.shootDistance = 5; });
  WakeUp(world, shooter);
  // Fetched while the shooter still exists: the component is gone after the next frame, and
  // shooter must not be used from then on. The entity and its Enemy remain.
  Entity& e = shooter.GetEntity();
  Enemy& enemy = *e.GetComponent<Enemy>();
  enemy.Damage(100);
  // The shooter falls asleep inside the Damage call, through onDeath. Only the removal of the
  // component waits for the next frame.
  EXPECT_FALSE(shooter.ready);
  world.Frames(1);
  EXPECT_EQ(e.GetComponent<EnemyShooter>(), nullptr);
  EXPECT_EQ(enemy.onDeath.Count(), 0u);
  const size_t shots = Shots(world).size();
  world.Run(2);
  // Bullets already in flight may expire during the 2 s, so the count may drop but must not grow.
  EXPECT_LE(Shots(world).size(), shots);
}

}  // namespace
}  // namespace tg::combat_testing
