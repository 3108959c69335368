/*
 * Drives the developer keys through queued input and watches their effect on the time scale, the
 * scene count and the screenshot requests. Key() queues an event and runs one frame, whose start
 * hands the event to the game, so the effect can be checked right after it returns. The last test
 * covers the level timer, which follows the same time scale.
 */
#include <gtest/gtest.h>

#include "FlowWorld.h"

namespace tg {
namespace {

using flow_testing::FlowWorld;

class DeveloperKeys : public ::testing::Test {
 protected:
  DeveloperKeys() { world.Frames(1); }
  void Key(tg::Key key, bool down) {
    world.input->QueueKey(key, down);
    world.Frames(1);
  }
  float TimeScale() const { return world.engine.time.timeScale; }
  FlowWorld world;
};

TEST_F(DeveloperKeys, F5RestartsTheScene) {
  Key(Key::F5, true);
  // The key's own frame only asks for the restart; one more frame lets the scene be built again,
  // the first build being the constructor's.
  world.Frames(1);
  EXPECT_EQ(world.scenesBuilt, 2);
}

TEST_F(DeveloperKeys, F12AsksForAScreenshotAtFourTimesTheResolution) {
  // Read before the render pass answers the requests.
  std::vector<Screen::ScreenshotRequest> requests;
  world.Probe([&] {
    for (auto& r : world.screen->TakeScreenshotRequests()) requests.push_back(r);
  });
  world.Frames(1);
  Key(Key::F12, true);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "Screenshot.png");
  EXPECT_EQ(requests[0].superSize, 4);
}

TEST_F(DeveloperKeys, LeftShiftRunsFiveTimesFasterWhileHeldAndSkipsTheRestOfTheTick) {
  world.input->QueueKey(Key::LeftShift, true);
  world.input->QueueKey(Key::T, true);
  world.Frames(1);
  EXPECT_FLOAT_EQ(TimeScale(), 5) << "T is not read in the same tick";
  world.Frames(10);
  EXPECT_FLOAT_EQ(TimeScale(), 5);
  // T is still down here, yet the scale returns to 1 and not to 0.3.
  Key(Key::LeftShift, false);
  EXPECT_FLOAT_EQ(TimeScale(), 1);
}

TEST_F(DeveloperKeys, TGivesOneSecondOfSlowMotionInRealTime) {
  Key(Key::T, true);
  EXPECT_FLOAT_EQ(TimeScale(), 0.3f);
  // Run() counts unscaled time. At scale 0.3 these 0.9 s are only 0.27 scaled seconds, so an end
  // measured in scaled time would come after about 3.3 s and fail the last check.
  world.Run(0.9f);
  EXPECT_FLOAT_EQ(TimeScale(), 0.3f);
  world.Run(0.2f);
  EXPECT_FLOAT_EQ(TimeScale(), 1);
}

TEST_F(DeveloperKeys, SlowMotionWithoutAnEndStaysOn) {
  // A negative duration means no end is scheduled.
  world.Game().SlowMo(-1);
  world.Run(3);
  EXPECT_FLOAT_EQ(TimeScale(), 0.3f);
}

TEST(LevelTimer, CountsScaledSecondsAndStandsStillAtTimeScaleZero) {
  FlowWorld world;
  world.Frames(1);
  world.Game().StartTimer();
  // levelTime moves in whole seconds, so 2.05 s reads as 2; the extra 0.05 s keeps the check clear
  // of the tick itself. After the pause, one more second makes 3.05 and reads as 3.
  world.Run(2.05f);
  EXPECT_FLOAT_EQ(world.Game().levelTime, 2);
  world.engine.time.timeScale = 0;
  world.Run(3);
  EXPECT_FLOAT_EQ(world.Game().levelTime, 2);
  world.engine.time.timeScale = 1;
  world.Run(1);
  EXPECT_FLOAT_EQ(world.Game().levelTime, 3);
}

}  // namespace
}  // namespace tg
