// Delayed calls by name: once, repeating, in scaled time, cancelled with
// their component.
#include <gmock/gmock.h>

#include "SceneFixture.h"

namespace tg::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class InvokeTest : public SceneTest {
 protected:
  static constexpr float kStep = 1.0f / 16;  // exact in binary
  // Frames (1/16 s each) at which "Ping" arrived during `frames` frames.
  std::vector<int64_t> PingFrames(int frames) {
    std::vector<int64_t> at;
    // Starts from the current size, so pings received before this call are left out; the numbers
    // returned are absolute frame counts, not offsets from the call.
    size_t seen = target.received.size();
    for (int i = 0; i < frames; ++i) {
      engine.Frame(kStep);
      for (; seen < target.received.size(); ++seen) at.push_back(engine.time.frameCount);
    }
    return at;
  }
  Probe& target = Add("target");
};

TEST_F(InvokeTest, OnceAfterTheDelay) {
  target.Invoke("Ping", 0.25f);
  EXPECT_THAT(PingFrames(10), ElementsAre(4));
}

TEST_F(InvokeTest, RepeatingWaitsTheFirstDelayThenTheInterval) {
  target.InvokeRepeating("Ping", 0.125f, 0.25f);
  // 0.125 s is two frames and 0.25 s is four, giving 2, 6 and 10; the next would be 14, past the
  // twelve frames run.
  EXPECT_THAT(PingFrames(12), ElementsAre(2, 6, 10));
  target.CancelInvoke("Ping");
  EXPECT_THAT(PingFrames(8), IsEmpty());
}

TEST_F(InvokeTest, DelaysAreInScaledTime) {
  engine.time.timeScale = 0.5f;
  target.Invoke("Ping", 0.25f);
  // At half scale a frame is worth 1/32 s, so 0.25 s takes eight frames.
  EXPECT_THAT(PingFrames(10), ElementsAre(8));
  engine.time.timeScale = 0;
  // No scaled time passes at scale 0, so the call stays pending. Once the scale is 1 again, its
  // 0.0625 s is exactly one frame.
  target.Invoke("Ping", 0.0625f);
  EXPECT_THAT(PingFrames(10), IsEmpty());
  engine.time.timeScale = 1;
  const int64_t resumed = engine.time.frameCount;
  EXPECT_THAT(PingFrames(2), ElementsAre(resumed + 1));
}

TEST_F(InvokeTest, CancelledWhenTheComponentGoes) {
  target.InvokeRepeating("Ping", 0.0625f, 0.0625f);
  Probe& other = Add("other");
  other.Invoke("Ping", 0.125f);
  // The probe is destroyed during the run, so afterwards only this Ref may be asked about it, not
  // `other`.
  Ref<Probe> otherRef = &other;
  // Its call is due in frame 2, but the entity goes at the end of frame 1.
  scene->Destroy(other.GetEntity());
  target.CancelInvoke();
  Frames(10, kStep);
  EXPECT_THAT(target.received, IsEmpty());
  EXPECT_FALSE(otherRef);
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(InvokeTest, AnUnknownOrArgumentTakingOperationIsLogged) {
  target.Invoke("Nope", 0.1f);
  target.InvokeRepeating("Count", 0.1f, 1);
  // Five frames are 0.3125 s, past both 0.1 s delays.
  Frames(5, kStep);
  EXPECT_THAT(log, ElementsAre("Probe on \"target\" during Invoke: no operation named \"Nope\"",
                               "Probe on \"target\" during Invoke: operation \"Count\" takes an argument, a delayed "
                               "call has none"));
  EXPECT_THAT(target.received, IsEmpty());
}

class Faulty : public Probe {
  TG_COMPONENT(Faulty)
 public:
  int calls = 0;
  void Timer() {
    ++calls;
    throw Fault("no manager");
  }
};
void Faulty::Describe(TypeBuilder<Faulty>& t) { t.Name("Faulty").Base<Probe>().Message("Timer", &Faulty::Timer); }

TEST_F(InvokeTest, AFaultInADelayedCallIsLoggedAndTheRepeatGoesOn) {
  Faulty& f = Add<Faulty>("faulty");
  // With no first delay the call comes in frame 1, then once per frame, so three frames give three
  // calls although each one throws.
  f.InvokeRepeating("Timer", 0, 0.0625f);
  Frames(3, kStep);
  EXPECT_EQ(f.calls, 3);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "Faulty on \"faulty\" during Timer: no manager");
}

}  // namespace
}  // namespace tg::test
