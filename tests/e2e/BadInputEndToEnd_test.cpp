// The real binary on input from outside that once stopped it: a number no
// double holds in the settings or the save, a FIFO where the save belongs,
// text that is no UTF-8 on its way into the state dump. Each run must end
// by itself, with the reason in one line, and leave a game that starts
// again.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "support/CaseName.h"
#include "support/ScratchDir.h"
#include "support/TrackguardProcess.h"

namespace tg {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::ProcessRun;
using testing_support::ScratchDir;
using testing_support::Trackguard;

namespace fs = std::filesystem;

const fs::path kAppData = TG_SOURCE_DIR "/tests/fixtures/app";

// A case lays out its folders under `dir`, then runs the game once.
struct BadInputCase {
  const char* name;
  std::function<void(const ScratchDir& dir)> prepare;
  bool copyData;          // run on a copy of the app fixture in dir/data, to break it
  int exitCode;
  std::vector<std::string> says;  // pieces of the output
};

void PrintTo(const BadInputCase& c, std::ostream* os) {
  *os << c.name << " (exit code " << c.exitCode << ", says " << ::testing::PrintToString(c.says) << ")";
}

void CopyAppData(const ScratchDir& dir) {
  fs::copy(kAppData, dir / "data", fs::copy_options::recursive);
}

ProcessRun RunGame(const ScratchDir& dir, const BadInputCase& c, const fs::path& saveDir) {
  const fs::path data = c.copyData ? dir / "data" : kAppData;
  // A hang fails the case instead of the whole suite.
  return Trackguard("--headless --frames 5 --save-dir '" + saveDir.string() + "' --data '" + data.string() + "'",
                    "timeout 60");
}

class BadInputEndToEnd : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadInputEndToEnd, EndsByItselfWithOneLineAndTheNextStartIsClean) {
  const BadInputCase& c = GetParam();
  ScratchDir dir;
  if (c.copyData) CopyAppData(dir);
  fs::create_directories(dir / "save");
  c.prepare(dir);
  const ProcessRun run = RunGame(dir, c, dir / "save");
  EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
  for (const std::string& piece : c.says) EXPECT_THAT(run.output, HasSubstr(piece));
  EXPECT_THAT(run.output, Not(HasSubstr("json.exception")));
  EXPECT_THAT(run.output, Not(HasSubstr("terminate")));
  if (c.exitCode != 0) return;
  const ProcessRun again = RunGame(dir, c, dir / "save");
  EXPECT_EQ(again.exitCode, 0) << again.output;
  EXPECT_THAT(again.output, Not(HasSubstr("warning"))) << "the bad save was dealt with once";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputEndToEnd,
    ::testing::Values(
        BadInputCase{"number no double holds in the settings",
                     [](const ScratchDir& dir) {
                       std::ofstream(dir / "data" / "settings.json") << R"({"physics": {"gravity": [0, -1e999, 0]}})";
                     },
                     true, 1, {"settings.json:1:34: the number is too large (-1e999)"}},
        BadInputCase{"number no double holds in a scene",
                     [](const ScratchDir& dir) {
                       std::ofstream(dir / "data" / "scenes" / "Main.json")
                           << R"({"entities": [{"name": "Far", "position": [0, 0, 1e999]}]})";
                     },
                     true, 1, {"scenes/Main.json:1:54: the number is too large (1e999)"}},
        BadInputCase{"number no double holds in the save",
                     [](const ScratchDir& dir) { dir.Write("save/prefs.json", R"({"level": 2, "coins": 1e999})"); },
                     false, 0,
                     {"prefs.json is corrupt (number overflow parsing '1e999'); moved to prefs.json.corrupt-1"}},
        BadInputCase{"FIFO in the place of the save",
                     [](const ScratchDir& dir) { ASSERT_EQ(mkfifo((dir / "save" / "prefs.json").c_str(), 0644), 0); },
                     false, 0, {"prefs.json is corrupt (cannot be read: not a regular file)"}}),
    testing_support::CaseName());

TEST(BadInputEndToEnd, TheStateDumpWritesBytesThatAreNoUtf8Replaced) {
  ScratchDir dir;
  const fs::path saveDir = dir / "caf\xe9";
  dir.Write("script.txt", "2 press-ui men\xfa\n");
  const ProcessRun run = Trackguard("--headless --frames 5 --data '" + kAppData.string() + "' --save-dir '" +
                                        saveDir.string() + "' --input '" + (dir / "script.txt").string() +
                                        "' --state-out '" + (dir / "state.json").string() + "'",
                                    "timeout 60");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(dir / "state.json");
  const nlohmann::json dump = nlohmann::json::parse(in);
  EXPECT_THAT(dump["app"]["saveDir"].get<std::string>(), HasSubstr("caf\xef\xbf\xbd"));
  EXPECT_THAT(dump["log"].dump(), HasSubstr("men\xef\xbf\xbd")) << "the skipped target's line, replaced";
}

}  // namespace
}  // namespace tg
