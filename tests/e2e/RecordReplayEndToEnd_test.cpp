// Replayable sessions: a run with --record writes its input as an input
// script whose first lines say how to replay it; the replay, headless,
// ends in the same state dump. Once for a scripted session in a real window
// under Xvfb (real frame times, recorded), once for a headless session the
// bot plays.
#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "support/DisplayTest.h"
#include "support/ScratchDir.h"
#include "support/TrackguardProcess.h"

namespace tg {
namespace {

using ::testing::HasSubstr;
using nlohmann::json;
using testing_support::ProcessRun;
using testing_support::RunCommand;
using testing_support::Trackguard;

json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// The dump without what differs by where the run happened, not by what the
// game did: the app's own section (window or headless, save folder), the
// audio device and the log lines (the device's warning, script names).
json GameState(json dump) {
  for (const char* section : {"app", "audio", "log"}) dump.erase(section);
  return dump;
}

class RecordReplayEndToEnd : public ::testing::Test {
 protected:
  // The replay line of the recording, run headless with its own save folder.
  ProcessRun Replay(const std::string& dumpName) {
    const std::string text = dir.Read("session.txt");
    std::smatch replay;
    EXPECT_TRUE(std::regex_search(text, replay, std::regex("\n# replay: trackguard (.*) --input FILE\n"))) << text;
    return Trackguard(replay[1].str() + " --input '" + (dir / "session.txt").string() + "' --save-dir '" +
                      (dir / "replay-save").string() + "' --state-out '" + (dir / dumpName).string() + "'");
  }
  testing_support::ScratchDir dir;
};

TEST_F(RecordReplayEndToEnd, AScriptedWindowSessionReplaysHeadlessToTheSameState) {
  if (!test::HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
  const std::string command = "cd '" + dir.path().string() + "' && " +
                              test::InVirtualDisplay("'" TG_TRACKGUARD "' --screen 270x480 --frames 240 --seed 4 "
                                                     "--save-dir save --input '" TG_SOURCE_DIR
                                                     "/tests/e2e/record-window-session.txt' --record session.txt "
                                                     "--state-out window.json");
  const ProcessRun window = RunCommand(command);
  ASSERT_EQ(window.exitCode, 0) << window.output;
  const json recorded = ReadJson(dir / "window.json");
  ASSERT_EQ(recorded["app"]["headless"], false) << "the session ran in the window";

  // Real frame times, each before its frame's events; the presses on the
  // named UI elements as the screen fractions they resolved to; the end.
  const std::string session = dir.Read("session.txt");
  EXPECT_THAT(session, HasSubstr("\n1 frame-time "));
  EXPECT_THAT(session, ::testing::ContainsRegex("\n30 press 0\\.[0-9]+ 0\\.[0-9]+\n31 frame-time [0-9.e-]+\n31 release\n"));
  EXPECT_THAT(session, ::testing::ContainsRegex("\n120 press 0\\.[0-9]+ 0\\.[0-9]+\n"));
  EXPECT_THAT(session, HasSubstr("\n160 key LeftShift down\n"));
  EXPECT_THAT(session, HasSubstr("\n210 scroll -1\n"));
  EXPECT_THAT(session, HasSubstr("\n240 frame-time "));
  EXPECT_THAT(session, ::testing::EndsWith("\n240 quit\n"));

  const ProcessRun replay = Replay("replay.json");
  ASSERT_EQ(replay.exitCode, 0) << replay.output;
  const json replayed = ReadJson(dir / "replay.json");
  EXPECT_EQ(replayed["app"]["headless"], true);
  EXPECT_EQ(replayed["app"]["screen"], recorded["app"]["screen"]);
  EXPECT_EQ(GameState(replayed), GameState(recorded));
}

TEST_F(RecordReplayEndToEnd, ABotSessionReplaysWithoutTheBot) {
  const ProcessRun played = Trackguard("--headless --autoplay --levels 1 --seed 9 --save-dir '" +
                                       (dir / "save").string() + "' --record '" + (dir / "session.txt").string() +
                                       "' --state-out '" + (dir / "played.json").string() + "'");
  ASSERT_EQ(played.exitCode, 0) << played.output;
  ASSERT_THAT(played.output, HasSubstr("autoplay: level 1 won"));
  EXPECT_THAT(dir.Read("session.txt"), HasSubstr("# replay: trackguard --headless --seed 9 --screen 1080x1920 --dt "));
  EXPECT_THAT(dir.Read("session.txt"), ::testing::Not(HasSubstr("frame-time"))) << "fixed frames need no times";

  const ProcessRun replay = Replay("replayed.json");
  ASSERT_EQ(replay.exitCode, 0) << replay.output;
  EXPECT_THAT(replay.output, ::testing::Not(HasSubstr("autoplay:")));
  const json played_ = ReadJson(dir / "played.json");
  EXPECT_EQ(played_["store"]["level"], 2) << "the win was saved";
  EXPECT_EQ(GameState(ReadJson(dir / "replayed.json")), GameState(played_));
}

}  // namespace
}  // namespace tg
