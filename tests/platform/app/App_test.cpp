/*
 * Runs the whole App headless against a small fixture data folder and judges it by its exit code,
 * its log, its standard output, its state dumps and what a probe component saw. A test fills in
 * AppOptions, lets Make() build the app, adds its hooks or locators, and only then calls Run(),
 * which loads the scene and steps the frames. The Recorder on the "Probe" entity copies the input
 * state in each frame, and the test reads it back from the current scene after Run() returns.
 * Scripts, saves and dumps go to a scratch folder owned by the fixture. Exit code 1 stands for
 * data or a scene that cannot load, and 2 for a script or recording file that cannot be used.
 */
#include "platform/app/App.h"

#include <gmock/gmock.h>

#include <fstream>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/JsonDump.h"
#include "support/ScratchDir.h"

namespace tg {
namespace {

using ::testing::HasSubstr;

// Writes down, every frame, what the input looks like to a component.
class Recorder : public Component {
  TG_COMPONENT(Recorder)
 public:
  std::string label = "recorder";
  int quits = 0;
  struct Seen {
    int64_t frame;
    bool down, held, up;
    Vec2 position;
  };
  // Belongs to this instance, so a scene reload starts a new, empty list. In a run without a
  // reload, seen[i] is frame i + 1, as the count is already 1 in the first OnFrame.
  std::vector<Seen> seen;

  void OnFrame() override {
    const Input& input = GetEngine().Service<Input>();
    seen.push_back({GetEngine().time.frameCount, input.GetPointerDown(), input.GetPointer(), input.GetPointerUp(),
                    input.PointerPosition()});
  }
  void OnQuit() override { ++quits; }
};
void Recorder::Describe(TypeBuilder<Recorder>& t) {
  // The scene file can set label, which the tests expect to read "from data"; quits is runtime
  // state. Both appear in the dump.
  t.Name("Recorder").Field("label", &Recorder::label).State("quits", &Recorder::quits);
}

class AppTest : public ::testing::Test {
 protected:
  // Fixes the seed, the frame count and the folders, so a run ends by itself after 5 frames and
  // writes its saves to the scratch folder.
  AppOptions Options(const std::string& scene = "Probe") {
    AppOptions o;
    o.headless = true;
    o.frames = 5;
    o.dataDir = TG_SOURCE_DIR "/tests/fixtures/app";
    o.saveDir = dir.path();
    o.scene = scene;
    o.seed = 7;
    return o;
  }
  // Recorder has to be registered before Run(), because loading the fixture scene looks component
  // types up by name. Capture also starts here, so messages from the load itself can be checked.
  std::unique_ptr<App> Make(AppOptions o) {
    auto app = std::make_unique<App>(std::move(o));
    app->GetLog().SetEchoToStderr(false);
    app->GetLog().StartCapture();
    app->GetEngine().types.Add<Recorder>();
    return app;
  }
  Recorder& RecorderOf(App& app) {
    // Dereferences without checks, so call it only after a run whose scene loaded. The reference
    // belongs to the current scene; fetch it again after a reload.
    return *app.GetEngine().CurrentScene()->Find("Probe")->GetComponent<Recorder>();
  }
  static Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
  }

  testing_support::ScratchDir dir;
};

TEST_F(AppTest, RunsTheFramesAtTheFixedTimeStepAndQuitsCleanly) {
  AppOptions o = Options();
  o.dt = 0.05f;
  auto app = Make(o);
  testing::internal::CaptureStdout();
  EXPECT_EQ(app->Run(), 0);
  std::string out = testing::internal::GetCapturedStdout();
  Engine& engine = app->GetEngine();
  EXPECT_EQ(engine.time.frameCount, 5);
  // 5 frames of 0.05 s make 0.25 s of game time, whatever the real time taken.
  EXPECT_NEAR(engine.time.time, 0.25, 1e-6);
  EXPECT_EQ(engine.screenWidth, 1080);
  EXPECT_EQ(engine.screenHeight, 1920);
  Recorder& r = RecorderOf(*app);
  EXPECT_EQ(r.seen.size(), 5u);
  EXPECT_EQ(r.quits, 1);
  EXPECT_EQ(r.label, "from data");
  EXPECT_THAT(out, HasSubstr("trackguard: 5 frames of scene \"Probe\""));
  // Logs after Run() has returned, so the log file must still be accepting lines while the app
  // exists.
  app->GetEngine().LogInfo("written to the save folder");
  EXPECT_THAT(dir.Read("trackguard.log"), HasSubstr("written to the save folder"));
}

TEST_F(AppTest, TheScriptReachesTheInputOnItsFrames) {
  dir.Write("script.txt", "2 press 0.5 0.25\n3 move 0.25 0.75\n4 release\n");
  AppOptions o = Options();
  o.inputFile = dir / "script.txt";
  auto app = Make(o);
  ASSERT_EQ(app->Run(), 0);
  const auto& seen = RecorderOf(*app).seen;
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_FALSE(seen[0].held);
  EXPECT_EQ(seen[1].frame, 2);
  EXPECT_TRUE(seen[1].down);
  // Script positions are fractions of the 1080x1920 headless screen: 0.5 * 1080 = 540 and 0.25 *
  // 1920 = 480. The move on frame 3 gives 270 and 1440 the same way.
  EXPECT_EQ(seen[1].position, Vec2(540, 480));
  EXPECT_TRUE(seen[2].held);
  EXPECT_FALSE(seen[2].down);
  EXPECT_EQ(seen[2].position, Vec2(270, 1440));
  // The release on frame 4 shows as up in that frame only; by frame 5 the pointer is simply not
  // held.
  EXPECT_TRUE(seen[3].up);
  EXPECT_FALSE(seen[4].held);
}

// The Probe entity exists but no world locator is registered to place it, and no UI element has
// the other name. Each line is logged once with its script position, and the run still returns 0.
TEST_F(AppTest, NamedTargetsNobodyCanPlaceAreLoggedAndSkipped) {
  dir.Write("script.txt", "1 press-world Probe\n2 press-ui nothing_here\n");
  AppOptions o = Options();
  o.inputFile = dir / "script.txt";
  auto app = Make(o);
  ASSERT_EQ(app->Run(), 0);
  for (const auto& s : RecorderOf(*app).seen) EXPECT_FALSE(s.held);
  std::vector<std::string> lines = app->GetLog().TakeCaptured();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("script.txt:") != std::string::npos; }),
            2);
}

TEST_F(AppTest, WorldTargetsGoThroughTheRegisteredLocators) {
  dir.Write("script.txt", "2 press-world Probe\n");
  AppOptions o = Options();
  o.inputFile = dir / "script.txt";
  auto app = Make(o);
  // Returning nullopt means this locator cannot place the entity. It has to be added before Run(),
  // since the script asks for the position during frame 2.
  app->Points().AddWorldLocator([](const Entity& e) -> std::optional<Vec2> {
    if (e.Name() == "Probe") return Vec2(12, 34);
    return std::nullopt;
  });
  ASSERT_EQ(app->Run(), 0);
  EXPECT_EQ(RecorderOf(*app).seen[1].position, Vec2(12, 34));
  EXPECT_TRUE(RecorderOf(*app).seen[1].down);
}

TEST_F(AppTest, TheDumpIsWrittenAtTheAskedFramesAndAtExit) {
  AppOptions o = Options();
  o.stateOut = dir / "state.json";
  // Frame 0 is the state before the first frame has run. The frame number goes in front of the
  // extension, giving state.0.json and state.3.json, while state.json itself is kept for the dump
  // at exit.
  o.stateAt = {0, 3};
  auto app = Make(o);
  ASSERT_EQ(app->Run(), 0);
  Json at0 = ReadJson(dir / "state.0.json");
  Json at3 = ReadJson(dir / "state.3.json");
  Json last = ReadJson(dir / "state.json");
  EXPECT_EQ(at0["frame"], 0);
  EXPECT_EQ(at3["frame"], 3);
  EXPECT_EQ(last["frame"], 5);
  EXPECT_EQ(last["scene"], "Probe");
  EXPECT_EQ(last["app"]["seed"], 7);
  const Json& recorder = last["entities"]["Probe"]["components"][0];
  EXPECT_EQ(recorder["type"], "Recorder");
  EXPECT_EQ(recorder["label"], "from data");
  EXPECT_EQ(recorder["quits"], 1);  // the dump comes after the quit moment
  EXPECT_EQ(at3["entities"]["Probe"]["components"][0]["quits"], 0);
}

TEST_F(AppTest, TheGameHearsOfEverySceneLoadBeforeItsFirstFrame) {
  auto app = Make(Options());
  std::vector<std::pair<int, size_t>> loads;  // load count, frames the recorder had seen
  app->onSceneLoaded = [&](Scene& scene, int count) {
    loads.emplace_back(count, scene.Find("Probe")->GetComponent<Recorder>()->seen.size());
  };
  // The hook asks for the reload at the end of frame 2. The count then moves on, so it asks only
  // once, and the new scene's recorder sees frames 3, 4 and 5.
  app->GetEngine().afterFrame.push_back([&] {
    if (app->GetEngine().time.frameCount == 2) app->GetEngine().LoadScene("Probe");
  });
  ASSERT_EQ(app->Run(), 0);
  EXPECT_EQ(loads, (std::vector<std::pair<int, size_t>>{{1, 0}, {2, 0}}));
  EXPECT_EQ(RecorderOf(*app).seen.size(), 3u);  // the reloaded scene ran frames 3..5
}

TEST_F(AppTest, TheStatusTextEndsTheSummaryLine) {
  auto app = Make(Options());
  app->statusText = [] { return std::string("state Loaded, level 1"); };
  testing::internal::CaptureStdout();
  ASSERT_EQ(app->Run(), 0);
  std::string out = testing::internal::GetCapturedStdout();
  // MatchesRegex must match the whole output, so this also checks that the run prints nothing else
  // to standard output.
  EXPECT_THAT(out, ::testing::MatchesRegex("trackguard: 5 frames of scene \"Probe\" in [0-9.]+ s; state Loaded, level 1\n"));
}

TEST_F(AppTest, ASceneThatCannotLoadEndsTheRunWithCodeOne) {
  auto app = Make(Options("Broken"));
  EXPECT_EQ(app->Run(), 1);
  std::vector<std::string> lines = app->GetLog().TakeCaptured();
  ASSERT_FALSE(lines.empty());
  // Checks the first captured line, so no other message may come before the load error, which
  // names the file, the entity and the component.
  EXPECT_THAT(lines.front(), HasSubstr("scenes/Broken.json: entity \"Probe\", component \"NoSuchType\": unknown component type"));
}

TEST_F(AppTest, AMalformedScriptEndsTheRunWithCodeTwoNamingTheLine) {
  dir.Write("script.txt", "1 press 0.5 0.5\n2 jump\n");
  AppOptions o = Options();
  o.inputFile = dir / "script.txt";
  auto app = Make(o);
  EXPECT_EQ(app->Run(), 2);
  std::vector<std::string> lines = app->GetLog().TakeCaptured();
  ASSERT_FALSE(lines.empty());
  EXPECT_THAT(lines.front(), HasSubstr("script.txt:2:"));
  EXPECT_EQ(app->GetEngine().time.frameCount, 0);
}

TEST_F(AppTest, ARecordingThatCannotBeWrittenEndsTheRunWithCodeTwo) {
  AppOptions o = Options();
  // The scratch folder has no such subfolder and the app is not expected to create it, so opening
  // the recording fails before the first frame.
  o.recordFile = dir / "no-folder" / "session.txt";
  auto app = Make(o);
  EXPECT_EQ(app->Run(), 2);
  EXPECT_THAT(app->GetLog().TakeCaptured(), testing::Contains(HasSubstr("cannot write the session recording")));
  EXPECT_EQ(app->GetEngine().time.frameCount, 0);
}

TEST_F(AppTest, AMissingDataFolderEndsTheRunWithCodeOne) {
  AppOptions o = Options();
  o.dataDir = dir / "no-data";
  EXPECT_EQ(Make(o)->Run(), 1);
}

TEST_F(AppTest, WithoutAWindowTheAppRunsHeadlessForAFixedNumberOfFrames) {
  AppOptions o = Options();
  o.headless = false;
  // With no frame limit given, a headless run would have nothing to end it, so the app has to
  // supply kFallbackFrames. The screen also takes the headless width of 1080 instead of 540.
  o.frames.reset();
  auto app = Make(o);
  testing::internal::CaptureStdout();
  ASSERT_EQ(app->Run(), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(app->Headless());
  EXPECT_EQ(app->GetEngine().time.frameCount, App::kFallbackFrames);
  EXPECT_EQ(app->GetEngine().screenWidth, 1080);
}

}  // namespace
}  // namespace tg
