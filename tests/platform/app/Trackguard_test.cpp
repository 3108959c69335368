// End to end: the real trackguard binary, headless, on the test data folder
// tests/fixtures/app with the scripted input tests/fixtures/app/script.txt,
// checked through its state dumps, its summary line and its exit code.
#include <gmock/gmock.h>

#include <fstream>

#include "platform/core/Math.h"
#include "platform/scene/JsonDump.h"
#include "support/ScratchDir.h"
#include "support/TrackguardProcess.h"

namespace tg {
namespace {

using ::testing::HasSubstr;

using ProcessResult = testing_support::ProcessRun;
using testing_support::Trackguard;

Json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return Json::parse(in);
}

class TrackguardRun : public ::testing::Test {
 protected:
  std::string Args(const std::string& more) {
    return "--headless --data '" TG_SOURCE_DIR "/tests/fixtures/app' --save-dir '" + dir.path().string() + "' " + more;
  }
  testing_support::ScratchDir dir;
};

TEST_F(TrackguardRun, PlaysAScriptedRunAndDumpsTheState) {
  dir.Write("prefs.json", R"({"coins": 7})");
  ProcessResult run = Trackguard(Args("--frames 10 --dt 0.05 --seed 3 --input '" TG_SOURCE_DIR
                            "/tests/fixtures/app/script.txt' --state-out '" +
                            (dir / "state.json").string() + "' --state-at 1,5,8"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("trackguard: 10 frames of scene \"Main\""));

  Json last = ReadJson(dir / "state.json");
  EXPECT_EQ(last["frame"], 10);
  EXPECT_NEAR(last["time"].get<double>(), 0.5, 1e-6);
  EXPECT_EQ(last["scene"], "Main");
  EXPECT_EQ(last["store"], Json({{"coins", 7}}));
  EXPECT_EQ(last["app"]["seed"], 3);
  EXPECT_EQ(last["app"]["screen"], Json::array({1080, 1920}));

  // Every event of the script reached the input: the key and button held
  // since frames 2 and 3, the press on the centre of "start_btn" at 5, the
  // press on the screen point of "Stage/LevelInstance" at 6 (below the
  // middle of the screen, seen by the camera from 5 units higher and 15 back).
  const Json& input = last["input"];
  EXPECT_EQ(input["keys"], Json::array({"LeftShift"}));
  EXPECT_EQ(input["buttons"], Json::array({"Fire1", "Fire2"}));
  EXPECT_EQ(input["pointer"]["held"], true);
  EXPECT_NEAR(input["pointer"]["position"][0].get<double>(), 540, 0.01);
  EXPECT_NEAR(input["pointer"]["position"][1].get<double>(), 960 * (1 + 5 / (15 * std::tan(25 * kDeg2Rad))), 0.1);
  EXPECT_EQ(input["scroll"], 0.0);
  EXPECT_EQ(ReadJson(dir / "state.5.json")["input"]["pointer"],
            Json({{"held", true}, {"position", {540.0, 960.0}}}));

  const Json& entities = last["entities"];
  EXPECT_EQ(entities["Stage/LevelInstance"]["position"], Json::array({0.0, 0.0, 5.0}));
  EXPECT_EQ(entities["Stage/LevelInstance"]["layer"], 8);
  EXPECT_EQ(entities["Stage/Off"]["active"], false);
  EXPECT_EQ(entities["Stage/Off/Below"]["active"], true) << "below an inactive entity, with its own flag";
  const Json& camera = entities["Main Camera"]["components"][0];
  EXPECT_EQ(camera["type"], "Camera");
  EXPECT_EQ(camera["fieldOfView"], 50.0);
  EXPECT_EQ(entities["Canvas/start_btn"]["components"][0]["type"], "RectTransform");

  Json first = ReadJson(dir / "state.1.json");
  EXPECT_EQ(first["frame"], 1);
  EXPECT_EQ(first["input"]["pointer"], Json({{"held", false}, {"position", {270.0, 960.0}}}));
  EXPECT_EQ(ReadJson(dir / "state.8.json")["input"]["scroll"], 2.0);
}

TEST_F(TrackguardRun, ASceneThatCannotLoadExitsWithOne) {
  ProcessResult run = Trackguard(Args("--frames 3 --scene Broken"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.output, HasSubstr("scenes/Broken.json: entity \"Probe\", component \"NoSuchType\": unknown component type"));
}

TEST_F(TrackguardRun, ABadCommandLineExitsWithTwo) {
  ProcessResult run = Trackguard("--frames lots");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_THAT(run.output, HasSubstr("--frames expects a frame count"));
}

TEST_F(TrackguardRun, HelpListsTheOptions) {
  ProcessResult run = Trackguard("--help");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_THAT(run.output, HasSubstr("--state-at F[,F...]"));
}

}  // namespace
}  // namespace tg
