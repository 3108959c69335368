// The ride: set-up of slots and track, arming, speed changes, checkpoint
// stops and the level progress.
#include <gtest/gtest.h>

#include "VehicleWorld.h"
#include "support/CaseName.h"

namespace tg::vehicle_testing {
namespace {

TEST(PlayerRide, StartedVehicleHasOneEmptyEntryPerSlotAndWaitsOnTheLevelTrack) {
  VehicleWorld world({.slots = 5, .moveSpeed = 3});
  // One frame sets the vehicle up without starting the level, so what follows is the state before
  // Init.
  world.Frames(1);
  Player& p = world.Vehicle();
  ASSERT_EQ(p.installedItems.size(), 5u);
  for (const Ref<Entity>& e : p.installedItems) EXPECT_FALSE(e);
  EXPECT_FALSE(world.Indicator().ActiveSelf());
  ASSERT_TRUE(world.Follower().spline);
  EXPECT_TRUE(world.Follower().spline->GetEntity().IsChildOf(world.LevelInstance())) << "the clone's track";
  EXPECT_FALSE(world.VehicleNode().GetComponent<CapsuleCollider>()->Enabled()) << "no touching before Init";
  EXPECT_FALSE(p.ready);
  // Half a second at 60 frames per second, enough for a follower that started too early to show
  // it.
  world.Frames(30);
  EXPECT_EQ(world.Follower().followSpeed, 0) << "the follower keeps its authored speed until Init";
  EXPECT_EQ(p.levelProgress, 0);
}

// One level setting and the number of slots it should leave visible out of the five built.
struct SlotCountCase {
  const char* name;
  int playerSlots;
  int shown;
};

// GoogleTest finds this by argument type when it prints a failing case, so it has to stay in the
// namespace of SlotCountCase.
void PrintTo(const SlotCountCase& c, std::ostream* os) {
  *os << c.name << " (playerSlots " << c.playerSlots << " of 5 shows " << c.shown << ")";
}

class PlayerSlotCount : public testing::TestWithParam<SlotCountCase> {};

TEST_P(PlayerSlotCount, LevelSettingHidesTheSlotsBeyondItsCountAndKeepsTheirEntries) {
  const SlotCountCase c = GetParam();
  VehicleWorld world({.slots = 5, .playerSlots = c.playerSlots});
  world.Frames(1);
  // The visible slots run from index 0 without gaps. With 3 allowed, slots 0 to 2 show, and 3 and
  // 4 are hidden but keep their entries.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(world.Slot(i).ActiveSelf(), i < c.shown) << "slot " << i;
  EXPECT_EQ(world.Vehicle().installedItems.size(), 5u);
}

// A negative count means no limit, zero is a real limit that hides everything, and a count above
// the number of slots shows just the slots there are.
INSTANTIATE_TEST_SUITE_P(Counts, PlayerSlotCount,
                         testing::Values(SlotCountCase{"FewerThanTheSlots", 3, 3},
                                         SlotCountCase{"NegativeShowsAll", -1, 5}, SlotCountCase{"ZeroShowsNone", 0, 0},
                                         SlotCountCase{"MoreThanTheSlotsShowsAll", 7, 5}),
                         testing_support::CaseName());

TEST(PlayerRide, InitArmsTheVehicleAndRampsToItsSpeedOverOneSecond) {
  VehicleWorld world({.moveSpeed = 3, .health = 4});
  world.StartLevel();
  Player& p = world.Vehicle();
  EXPECT_TRUE(p.ready);
  EXPECT_EQ(p.currentHealth, 4);
  EXPECT_TRUE(world.VehicleNode().GetComponent<CapsuleCollider>()->Enabled());
  // Out-quad gives 1 - 0.5 * 0.5 = 0.75 at half time, so about 2.25 of 3. A linear ramp would give
  // only 1.5.
  world.Run(0.5f);
  const float halfway = world.Follower().followSpeed;
  EXPECT_GT(halfway, 1.5f) << "out-quad is past the middle at half time";
  EXPECT_LT(halfway, 3.0f);
  // 1.1 s in total, past the end of the ramp, so the speed must now be the target itself.
  world.Run(0.6f);
  EXPECT_FLOAT_EQ(world.Follower().followSpeed, 3);
  EXPECT_FLOAT_EQ(world.State()["currentSpeed"].get<float>(), 3);
  EXPECT_GT(world.VehicleNode().Position().z, 1.0f) << "it rides along the track";
}

TEST(PlayerRide, LevelProgressFollowsTheTrackWhileReadyOnly) {
  VehicleWorld world({.moveSpeed = 10, .trackLength = 20});
  world.StartLevel();
  world.Run(1.5f);
  Player& p = world.Vehicle();
  // Progress is a fraction of the track, from 0 to 1, not a distance.
  EXPECT_GT(p.levelProgress, 0.2);
  // Read in the vehicle's frame tick, which runs before the follower moves on.
  EXPECT_NEAR(p.levelProgress, world.Follower().Fraction(), 10.0 / 60 / 20 + 1e-9);
  // Progress is updated only in the Ready state. The follower does not look at the state, so the
  // two values drift apart from here.
  world.Game().gameState = GameState::LevelComplete;
  const double frozen = p.levelProgress;
  world.Run(0.5f);
  EXPECT_EQ(p.levelProgress, frozen);
  EXPECT_GT(world.Follower().Fraction(), frozen) << "the vehicle keeps riding after the finish";
}

TEST(PlayerRide, CheckpointStopsTheRideAndFreezesProgressUntilAnUpgradeResumesItFaster) {
  VehicleWorld world({.moveSpeed = 3});
  world.StartLevel();
  // Lets the first ramp finish, so the ride stops from its full speed of 3.
  world.Run(1.2f);
  Player& p = world.Vehicle();
  p.CheckpointEnter();
  EXPECT_EQ(world.Game().gameState, GameState::Paused);
  EXPECT_EQ(world.TimeScale(), 0);
  EXPECT_EQ(world.Follower().followSpeed, 0);
  const double progress = p.levelProgress;
  const Vec3 where = world.VehicleNode().Position();
  // The time scale is 0, so a second of frames moves neither the vehicle nor its progress.
  world.Run(1);
  EXPECT_EQ(p.levelProgress, progress);
  EXPECT_EQ(world.VehicleNode().Position(), where);

  p.CheckpointEnter();  // still inside: ignored
  p.Upgrade("none");
  EXPECT_EQ(world.Game().gameState, GameState::Ready);
  EXPECT_EQ(world.TimeScale(), 1);
  // Leaving a checkpoint adds 0.2 to the speed, whatever key was bought, even an unknown one such
  // as this.
  EXPECT_FLOAT_EQ(p.moveSpeed, 3.2f);
  // The follower was at 0 during the stop. It must pick up near 3 and ramp to 3.2, not start again
  // from standstill.
  world.Frames(1);
  EXPECT_NEAR(world.Follower().followSpeed, 3.0f, 0.05f) << "resumes at the old speed";
  world.Run(1.1f);
  EXPECT_FLOAT_EQ(world.Follower().followSpeed, 3.2f);
  EXPECT_GT(p.levelProgress, progress);
}

TEST(PlayerRide, ThreeCheckpointsMakeASpeedThreeVehicleRideAtThreePointSix) {
  VehicleWorld world({.moveSpeed = 3});
  world.StartLevel();
  for (int i = 0; i < 3; ++i) {
    // Shorter than the one second ramp, so the checkpoints interrupt it. The raise still builds on
    // moveSpeed, not on the follower's momentary speed: 3, 3.2, 3.4, 3.6.
    world.Run(0.3f);
    world.Vehicle().CheckpointEnter();
    world.Frames(2);
    world.Vehicle().Upgrade("none");
  }
  world.Run(1.1f);
  EXPECT_FLOAT_EQ(world.Vehicle().moveSpeed, 3.6f);
  EXPECT_NEAR(world.Follower().followSpeed, 3.6f, 1e-5f);
}

TEST(PlayerRide, EnergyAccountNeitherClampsNorLimitsTheCapacity) {
  VehicleWorld world;
  world.StartLevel();
  Player& p = world.Vehicle();
  // Here energy is the capacity and energyUsed the amount taken from it. The first grows from 100
  // to 110, and the second goes from 0 to -5 without being held at zero.
  p.GiveEnergy(10);
  EXPECT_EQ(p.energy, 110);
  p.UpdateEnergy(-5);
  EXPECT_EQ(p.energyUsed, -5);
}

TEST(PlayerRide, LevelEndAndGameOverHooksOnlyClearReady) {
  VehicleWorld world;
  world.StartLevel();
  world.Vehicle().OnLevelComplete();
  EXPECT_FALSE(world.Vehicle().ready);
  // Set by hand because the first hook already cleared it, and otherwise the second hook would
  // have nothing to prove.
  world.Vehicle().ready = true;
  world.Vehicle().OnGameOver();
  EXPECT_FALSE(world.Vehicle().ready);
  EXPECT_FALSE(world.Vehicle().dead);
}

}  // namespace
}  // namespace tg::vehicle_testing
