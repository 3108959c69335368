// Timed routines: when each kind of wait resumes, who ends a routine, and
// what a fault inside one does.
#include <gmock/gmock.h>

#include "SceneFixture.h"

namespace tg::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each routine writes the frame number at every step into `at`.
Routine FrameSteps(const Engine* e, std::vector<int64_t>* at, int waits) {
  // Runs before the first wait, so `at` ends up with waits + 1 entries. The routine outlives the
  // call that made it and holds plain pointers, so the engine and the vector must outlive the
  // routine.
  at->push_back(e->time.frameCount);
  for (int i = 0; i < waits; ++i) {
    co_await Wait::Frame();
    at->push_back(e->time.frameCount);
  }
}

Routine Seconds(const Engine* e, std::vector<int64_t>* at, float seconds) {
  co_await Wait::Seconds(seconds);
  at->push_back(e->time.frameCount);
}

Routine EndOfFrame(const Probe* p, std::vector<std::string>* at) {
  co_await Wait::EndOfFrame();
  at->push_back("end of frame after " + std::to_string(p->lateFrames) + " late ticks");
  co_await Wait::EndOfFrame();
  at->push_back("end of frame after " + std::to_string(p->lateFrames) + " late ticks");
}

// Sets *alive while its frame exists: tells whether a routine was freed.
struct Alive {
  bool* flag;
  explicit Alive(bool* f) : flag(f) { *flag = true; }
  ~Alive() { *flag = false; }
};

Routine Forever(bool* alive, int* steps) {
  // A local of the coroutine, so it is destroyed with the coroutine's frame even when the routine
  // is ended while suspended in its endless loop.
  Alive guard(alive);
  for (;;) {
    ++*steps;
    co_await Wait::Frame();
  }
}

Routine FaultAfterAFrame(int* steps) {
  ++*steps;
  co_await Wait::Frame();
  ++*steps;
  throw Fault("no child named \"pickups\"");
}

Routine StopsItself(Component* owner, int* steps) {
  for (;;) {
    ++*steps;
    // Called while this very routine is running, so its frame cannot be freed on the spot: the
    // step still goes on to the co_await below, and is then never resumed.
    if (*steps == 2) owner->StopAllRoutines();
    co_await Wait::Frame();
  }
}

class RoutineTest : public SceneTest {
 protected:
  Probe& runner = Add("runner");
};

TEST_F(RoutineTest, AFrameWaitResumesOnTheNextFrame) {
  std::vector<int64_t> outside, inside;
  // The engine has run no frame yet, hence the 0; each wait then adds one frame.
  runner.StartRoutine(FrameSteps(&engine, &outside, 3));  // first step at once
  EXPECT_THAT(outside, ElementsAre(0));
  runner.act = [&](Probe& self, const std::string& moment) {
    // Started within the frame tick of frame 2, it must not be resumed later in that same frame,
    // so its next step is in 3.
    if (moment == "frame" && self.frames == 2) self.StartRoutine(FrameSteps(&engine, &inside, 2));
  };
  Frames(5);
  EXPECT_THAT(outside, ElementsAre(0, 1, 2, 3));
  EXPECT_THAT(inside, ElementsAre(2, 3, 4));
}

TEST_F(RoutineTest, SecondsAreScaledAndZeroOrLessIsTheNextFrame) {
  struct Case {
    float seconds;
    float timeScale;
    int64_t resumesAt;  // frames after the start, at 1/16 s per frame; -1: held
  };
  // At 1/16 s per frame, 0.5 s is 8 frames, 16 at half scale and 4 at double. 0.05 s is less than
  // one frame and rounds up to 1. A wait of zero resumes on the next frame even at scale 0, where
  // a wait of 1 s is held.
  const Case cases[] = {
      {0.5f, 1, 8}, {0.5f, 0.5f, 16}, {0.5f, 2, 4}, {0.05f, 1, 1}, {0, 1, 1}, {-3, 1, 1}, {0, 0, 1}, {1, 0, -1},
  };
  const float dt = 1.0f / 16;
  for (const Case& c : cases) {
    engine.time.timeScale = c.timeScale;
    std::vector<int64_t> at;
    // The runner and the engine are shared by all cases, so frames are counted from here.
    int64_t start = engine.time.frameCount;
    runner.StartRoutine(Seconds(&engine, &at, c.seconds));
    Frames(20, dt);
    if (c.resumesAt < 0) {
      EXPECT_THAT(at, IsEmpty()) << "held at time scale 0";
      engine.time.timeScale = 1;
      Frames(16, dt);
      // The 20 held frames count for nothing towards the wait, so the full 1 s, 16 frames, is
      // still to come.
      EXPECT_THAT(at, ElementsAre(start + 20 + 16));
    } else {
      EXPECT_THAT(at, ElementsAre(start + c.resumesAt)) << c.seconds << " s at scale " << c.timeScale;
    }
  }
}

TEST_F(RoutineTest, EndOfFrameWaitsResumeAfterTheLateTicksOfTheSameFrame) {
  std::vector<std::string> at;
  runner.act = [&](Probe& self, const std::string& moment) {
    // Started before the late tick of frame 1, so the first wait ends in that frame with one late
    // tick counted. The second wait begins in the end-of-frame pass and must not be served by the
    // same pass.
    if (moment == "frame" && self.frames == 1) self.StartRoutine(EndOfFrame(&self, &at));
  };
  Frames(1);
  EXPECT_THAT(at, ElementsAre("end of frame after 1 late ticks"));
  Frames(1);
  EXPECT_THAT(at, ElementsAre("end of frame after 1 late ticks", "end of frame after 2 late ticks"));
}

TEST_F(RoutineTest, RoutinesResumeInTheOrderTheyWereStarted) {
  std::vector<int64_t> order;
  // The pointer and the tag are parameters because those are copied into the coroutine's frame;
  // captures would stay in the lambda object.
  auto Tagged = [](std::vector<int64_t>* out, int64_t tag) -> Routine {
    co_await Wait::Frame();
    out->push_back(tag);
  };
  Probe& other = Add("other");
  runner.StartRoutine(Tagged(&order, 1));
  other.StartRoutine(Tagged(&order, 2));
  // Back to the first component, so the expected 1, 2, 3 shows one order across components, not
  // one group per component.
  runner.StartRoutine(Tagged(&order, 3));
  Frames(1);
  EXPECT_THAT(order, ElementsAre(1, 2, 3));
}

TEST_F(RoutineTest, StopAllRoutinesAndStopRoutineEndThem) {
  bool aliveA = false, aliveB = false;
  int stepsA = 0, stepsB = 0;
  RoutineId a = runner.StartRoutine(Forever(&aliveA, &stepsA));
  runner.StartRoutine(Forever(&aliveB, &stepsB));
  Frames(2);
  // One step at the start and one in each of two frames.
  EXPECT_EQ(stepsA, 3);
  runner.StopRoutine(a);
  Frames(2);
  EXPECT_EQ(stepsA, 3);
  EXPECT_FALSE(aliveA);
  EXPECT_EQ(stepsB, 5);
  runner.StopAllRoutines();
  Frames(2);
  EXPECT_EQ(stepsB, 5);
  EXPECT_FALSE(aliveB);
}

TEST_F(RoutineTest, ARoutineCanStopItsOwnComponentsRoutines) {
  int steps = 0;
  runner.StartRoutine(StopsItself(&runner, &steps));
  Frames(4);
  EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, ARoutineEndsWithItsComponent) {
  bool alive = false;
  int steps = 0;
  runner.StartRoutine(Forever(&alive, &steps));
  Frames(1);
  scene->Destroy(runner.GetEntity());
  Frames(3);
  // One step at the start, one in frame 1 and one in frame 2, at whose end the entity goes.
  EXPECT_EQ(steps, 3);  // the step of the frame it was destroyed in still ran
  EXPECT_FALSE(alive);
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(RoutineTest, ARoutineEndsWithItsScene) {
  bool alive = false;
  int steps = 0;
  runner.StartRoutine(Forever(&alive, &steps));
  // Ends the routine at once, with no further frame. `runner` belongs to the old scene and must
  // not be used after this.
  engine.SetScene(std::make_unique<Scene>(engine, "Next"));
  EXPECT_FALSE(alive);
}

TEST_F(RoutineTest, AFaultInsideARoutineIsLoggedAndEndsIt) {
  int steps = 0;
  // The second argument is the name that the log line gives for the routine.
  runner.StartRoutine(FaultAfterAFrame(&steps), "LevelStartRoutine");
  Frames(3);
  EXPECT_EQ(steps, 2);
  EXPECT_THAT(log, ElementsAre("Probe on \"runner\" during LevelStartRoutine: no child named \"pickups\""));
  EXPECT_EQ(runner.frames, 3);  // the game went on
}

TEST_F(RoutineTest, ARoutineStartedInsideARoutineStepWaitsForTheNextPass) {
  std::vector<int64_t> inner;
  auto Outer = [](Component* owner, const Engine* e, std::vector<int64_t>* out) -> Routine {
    co_await Wait::Frame();
    // Reached in frame 1. The inner routine takes its first step at once, within this one, and its
    // wait then ends in frame 2, not in the pass still under way.
    owner->StartRoutine(FrameSteps(e, out, 1));
  };
  runner.StartRoutine(Outer(&runner, &engine, &inner));
  Frames(3);
  EXPECT_THAT(inner, ElementsAre(1, 2));
}

}  // namespace
}  // namespace tg::test
