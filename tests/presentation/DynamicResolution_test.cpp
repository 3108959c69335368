// The resolution scaler on a 1080 x 2400 screen: the step table down to 69 %
// and back up, a decision stored until the next scene or applied at once,
// the refresh budget, the start-time ratio, the scene average, the overlay
// text and its log line, and a component switched off by its own flag.
#include <gtest/gtest.h>

#include <algorithm>

#include "PresentationWorld.h"
#include "platform/render/Screen.h"
#include "platform/ui/Text.h"
#include "presentation/DynamicResolution.h"

namespace tg::presentation_testing {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 2400;

class DynamicResolutionTest : public ::testing::Test {
 protected:
  DynamicResolutionTest() {
    DynamicResolution::ResetClassState();
    Screen().SetResolution(kWidth, kHeight, false);
  }
  ~DynamicResolutionTest() override { DynamicResolution::ResetClassState(); }

  tg::Screen& Screen() const { return world.engine.Service<tg::Screen>(); }

  // An inactive scaler with its label, for the test to author.
  DynamicResolution& Make() {
    Entity& e = world.Make("resolution");
    e.AddComponent<Text>();
    return e.AddComponent<DynamicResolution>();
  }
  // Authored by `author`, switched on and started.
  template <class F>
  DynamicResolution& Start(F author) {
    DynamicResolution& scaler = Make();
    author(scaler);
    scaler.GetEntity().SetActive(true);
    world.Frames(1, dt);
    return scaler;
  }
  DynamicResolution& Start() {
    return Start([](DynamicResolution&) {});
  }
  // The level cycle's reload: a new scene with a fresh scaler.
  DynamicResolution& NextScene() {
    world.scene = &world.engine.SetScene(std::make_unique<Scene>(world.engine, "Main"));
    return Start();
  }
  void Run(float seconds) { world.Run(seconds, dt); }
  int Resizes() const {
    return static_cast<int>(std::count_if(world.lines.begin(), world.lines.end(),
                                          [](const std::string& l) { return l.rfind("resizing to ", 0) == 0; }));
  }

  PresentationWorld world;
  float dt = 1.0f / 25;
};

TEST_F(DynamicResolutionTest, StepsDownToTheBoundsAndBackUpToTheOriginalSize) {
  DynamicResolution& scaler = Start([](DynamicResolution& s) {
    s.BasedOnSceneAvg = false;
    s.InvokeRecursively = -1;
  });
  struct Step {
    int fps, width, height;
  };
  const Step steps[] = {{20, 885, 1968}, {20, 814, 1810}, {20, 748, 1665}, {20, 745, 1656}, {20, 745, 1656},
                        {55, 819, 1821}, {55, 900, 2003}, {55, 990, 2203}, {55, 1080, 2400}, {55, 1080, 2400}};
  for (const Step& step : steps) {
    scaler.currentFps = step.fps;
    scaler.refreshResolution();
    EXPECT_EQ(DynamicResolution::currentwidth, step.width) << step.fps << " FPS";
    EXPECT_EQ(DynamicResolution::currentheight, step.height) << step.fps << " FPS";
  }
  // Stored only: the scene keeps its size until the next one starts.
  EXPECT_EQ(Screen().Height(), kHeight);
  EXPECT_EQ(Resizes(), 0);
}

TEST_F(DynamicResolutionTest, NoStepUpBeforeTheFirstDecisionAndNoStepDownWithoutARate) {
  DynamicResolution& scaler = Start([](DynamicResolution& s) { s.BasedOnSceneAvg = false; });
  DynamicResolution::currentheight = 2000;
  scaler.currentFps = 0;
  scaler.refreshResolution();
  EXPECT_EQ(DynamicResolution::currentheight, 2000);
  EXPECT_TRUE(DynamicResolution::resized());
}

TEST_F(DynamicResolutionTest, ALowRateIsStoredAndAppliedWhenTheNextSceneStarts) {
  Start();
  Run(2.2f);
  EXPECT_EQ(DynamicResolution::currentheight, 1968);
  EXPECT_EQ(Screen().Height(), kHeight);
  EXPECT_EQ(Resizes(), 0);

  NextScene();
  EXPECT_TRUE(world.Logged("resizing to 885x1968"));
  EXPECT_EQ(Screen().Width(), 885);
  EXPECT_EQ(Screen().Height(), 1968);
  EXPECT_TRUE(Screen().FullScreen());
  EXPECT_EQ(Screen().RefreshRate(), 60);
}

TEST_F(DynamicResolutionTest, DuringTheSceneTheStepIsAppliedAtTheRefresh) {
  Start([](DynamicResolution& s) { s.OnlyOnSceneChange = false; });
  Run(2.2f);
  EXPECT_TRUE(world.Logged("resizing to 885x1968"));
  EXPECT_EQ(Screen().Height(), 1968);
}

TEST_F(DynamicResolutionTest, TheRefreshBudgetLimitsChangesPerScene) {
  struct Case {
    int invokeRecursively;
    int resizes;
  };
  for (Case c : {Case{-1, 3}, Case{1, 1}, Case{0, 0}}) {
    SCOPED_TRACE(c.invokeRecursively);
    DynamicResolution::ResetClassState();
    Screen().SetResolution(kWidth, kHeight, false);
    world.lines.clear();
    world.scene = &world.engine.SetScene(std::make_unique<Scene>(world.engine, "Main"));
    Start([&](DynamicResolution& s) {
      s.OnlyOnSceneChange = false;
      s.InvokeRecursively = c.invokeRecursively;
    });
    Run(6.2f);
    EXPECT_EQ(Resizes(), c.resizes);
    EXPECT_EQ(DynamicResolution::resized(), c.resizes > 0);
  }
}

TEST_F(DynamicResolutionTest, AStartingRatioResizesOnceAndLeavesTheStoredSize) {
  Start([](DynamicResolution& s) { s.StartingRatioOverride = 0.5f; });
  EXPECT_TRUE(world.Logged("resizing to 540x1200"));
  EXPECT_EQ(Screen().Height(), 1200);
  EXPECT_EQ(DynamicResolution::currentheight, kHeight);
  // The first decision already uses the later factor.
  Run(2.2f);
  EXPECT_EQ(DynamicResolution::currentheight, 2208);

  NextScene();
  EXPECT_TRUE(world.Logged("resizing to 993x2208"));
  EXPECT_EQ(Screen().Height(), 2208);
}

TEST_F(DynamicResolutionTest, TheAverageFollowsTheLastPeriodUntilTheFirstDropAfterTwoSeconds) {
  // A slow first half second, then exactly 32 frames in every period: the
  // rate only ever rises, so no drop is seen.
  dt = 0.1f;
  DynamicResolution& scaler = Start([](DynamicResolution& s) { s.StaticResolution = true; });
  Run(0.5f);
  dt = 1.0f / 64;
  Run(3);
  EXPECT_EQ(scaler.currentFps, 64);
  EXPECT_EQ(scaler.currentAvgFps, 64);
  EXPECT_EQ(DynamicResolution::lastSceneAvgFps, 0);

  dt = 1.0f / 16;
  Run(1);
  EXPECT_EQ(scaler.currentFps, 16);
  EXPECT_GT(scaler.currentAvgFps, 16);
  EXPECT_LT(scaler.currentAvgFps, 64);
  EXPECT_EQ(DynamicResolution::lastSceneAvgFps, scaler.currentAvgFps);
}

TEST_F(DynamicResolutionTest, AFrozenTimeScaleFreezesTheTimeBaseOfTheAverage) {
  dt = 1.0f / 64;
  DynamicResolution& scaler = Start([](DynamicResolution& s) { s.StaticResolution = true; });
  Run(2.5f);
  world.engine.time.timeScale = 0;
  dt = 1.0f / 16;
  Run(1);
  // Frames keep counting while the scene time stands still, so the average
  // rises above any rate the scene ran at.
  EXPECT_EQ(scaler.currentFps, 16);
  EXPECT_GT(scaler.currentAvgFps, 64);
}

TEST_F(DynamicResolutionTest, TheOverlayShowsTheMeasurementsAndTheMode) {
  DynamicResolution& scaler = Start();
  const std::string expected =
      "0 FPS - 0 Avg FPS\nResolution at next refresh: 1080x2400\nOriginal resolution: 1080x2400\n"
      "Current res and modifier: 1080x2400 * 1\nMode: only at scene change 1 times\n      based on scene average";
  EXPECT_EQ(scaler.GetEntity().GetComponent<Text>()->text, expected);
  EXPECT_TRUE(world.Logged(expected));

  DynamicResolution& other = Start([](DynamicResolution& s) {
    s.InvokeRecursively = -1;
    s.BasedOnSceneAvg = false;
    s.OnlyOnSceneChange = false;
    s.StartingRatioOverride = 0.75f;
    s.log = false;
  });
  const std::string& text = other.GetEntity().GetComponent<Text>()->text;
  EXPECT_NE(text.find("* 0.75\nMode: can change during scene recursively"), std::string::npos) << text;
  EXPECT_FALSE(world.Logged("recursively"));

  // Without a refresh budget the scene average has no line of its own.
  DynamicResolution& endless = Start([](DynamicResolution& s) { s.InvokeRecursively = -1; });
  const std::string& endlessText = endless.GetEntity().GetComponent<Text>()->text;
  EXPECT_TRUE(endlessText.ends_with("* 1\nMode: only at scene change recursively")) << endlessText;
}

TEST_F(DynamicResolutionTest, WithoutTextTheLabelIsEmptyAndNothingIsLogged) {
  DynamicResolution& scaler = Start([](DynamicResolution& s) { s.EnableText = false; });
  Run(1);
  EXPECT_EQ(scaler.GetEntity().GetComponent<Text>()->text, "");
  EXPECT_FALSE(world.Logged("FPS"));
}

TEST_F(DynamicResolutionTest, SwitchedOffByItsFlagItMeasuresNothing) {
  DynamicResolution& scaler = Start([](DynamicResolution& s) { s.DisableResolutionChangesAndEvaluation = true; });
  EXPECT_FALSE(scaler.GetEntity().ActiveSelf());
  EXPECT_EQ(DynamicResolution::originalheight, kHeight);
  Run(1);
  EXPECT_EQ(scaler.currentFps, 0);
}

}  // namespace
}  // namespace tg::presentation_testing
