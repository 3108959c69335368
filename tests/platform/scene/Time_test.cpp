// Frame time, time scale and the fixed physics ticks.
#include <gmock/gmock.h>

#include "SceneFixture.h"

namespace tg::test {
namespace {

// Counts the fixed steps the scene hands to its systems.
class StepCounter : public SceneSystem {
 public:
  static constexpr SystemOrder kOrder = SystemOrder::Physics;
  explicit StepCounter(Scene&) {}
  // Counts on the system side what `Probe::physicsTicks` counts on the component side; the two
  // must agree.
  void PhysicsStep() override { ++steps; }
  int steps = 0;
};

class TimeTest : public SceneTest {
 protected:
  Probe& p = Add("p");
};

TEST_F(TimeTest, PhysicsTicksAtFixedStepsOfScaledTime) {
  struct Case {
    int frames;
    float dt;
    float timeScale;
    int ticks;
  };
  // Ticks are frames * dt * timeScale at 50 per second. For example, 60 frames of 1/60 s at scale
  // 0.5 are 0.5 s of scaled time, so 25 ticks.
  const Case cases[] = {
      {60, 1.0f / 60, 1, 50},   // 1 s
      {30, 1.0f / 30, 1, 50},   // 1 s in bigger frames
      {60, 1.0f / 60, 0.5f, 25},
      {60, 1.0f / 60, 2, 100},
      {60, 1.0f / 60, 0, 0},
      {10, 0.01f, 1, 5},        // a tick every second frame
  };
  for (const Case& c : cases) {
    // A new scene for each case brings a new probe and a new step counter, so both counts start
    // from zero.
    engine.SetScene(std::make_unique<Scene>(engine, "ticks"));
    Scene& s = *engine.CurrentScene();
    // A template that stays outside the scene. Only its clone, made below, is part of the scene
    // and receives ticks.
    Entity e("e");
    e.AddComponent<Probe>();
    Probe& probe = *s.Clone(e).GetComponent<Probe>();
    StepCounter& counter = s.System<StepCounter>();
    engine.time.timeScale = c.timeScale;
    Frames(c.frames, c.dt);
    EXPECT_EQ(probe.physicsTicks, c.ticks) << c.frames << " frames of " << c.dt << " at scale " << c.timeScale;
    EXPECT_EQ(counter.steps, c.ticks);
  }
}

TEST_F(TimeTest, TimeScaleZeroStopsScaledTimeButNotRealTime) {
  Frames(10);
  const double scaled = engine.time.time, real = engine.time.unscaledTime;
  engine.time.timeScale = 0;
  const int ticks = p.physicsTicks;
  Frames(30);
  EXPECT_EQ(engine.time.time, scaled);
  EXPECT_EQ(engine.time.deltaTime, 0.0f);
  // 30 frames of `kDt` add half a second of real time, while scaled time must stay exactly where
  // it was.
  EXPECT_NEAR(engine.time.unscaledTime, real + 0.5, 1e-5);
  EXPECT_FLOAT_EQ(engine.time.unscaledDeltaTime, kDt);
  EXPECT_EQ(p.physicsTicks, ticks);
  EXPECT_EQ(p.frames, 40);  // frames go on
  EXPECT_EQ(engine.time.frameCount, 40);
}

TEST_F(TimeTest, OneFramesTimeIsCapped) {
  engine.Frame(5.0f);
  EXPECT_FLOAT_EQ(engine.time.unscaledDeltaTime, engine.time.maximumDeltaTime);
  // Five seconds are cut to 0.1 s, which at 50 ticks per second gives the 5 ticks checked below.
  EXPECT_FLOAT_EQ(engine.time.deltaTime, 0.1f);
  EXPECT_EQ(p.physicsTicks, 5);
  // A negative frame time counts as zero, so time does not run backwards.
  engine.Frame(-1.0f);
  EXPECT_EQ(engine.time.deltaTime, 0.0f);
}

TEST_F(TimeTest, SceneTimeCountsFromTheLoad) {
  // 1/16 has an exact binary form, so the sums carry no rounding error. 30 frames before the
  // switch and 8 after it give 38/16 s in total but 8/16 = 0.5 s since the load.
  Frames(30, 1.0f / 16);
  engine.SetScene(std::make_unique<Scene>(engine, "next"));
  EXPECT_EQ(engine.time.TimeSinceLevelLoad(), 0.0);
  Frames(8, 1.0f / 16);
  EXPECT_DOUBLE_EQ(engine.time.TimeSinceLevelLoad(), 0.5);
  EXPECT_DOUBLE_EQ(engine.time.time, 38.0 / 16);
}

}  // namespace
}  // namespace tg::test
