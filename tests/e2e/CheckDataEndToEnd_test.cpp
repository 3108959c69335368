// trackguard --check-data on the shipped data (no mistake) and on a copy
// broken in several places: every mistake is listed, one line each.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ScratchDir.h"
#include "support/TrackguardProcess.h"

namespace tg {
namespace {

using ::testing::HasSubstr;
using nlohmann::json;
using testing_support::ProcessRun;
using testing_support::ScratchDir;
using testing_support::Trackguard;

namespace fs = std::filesystem;

json Read(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in, nullptr, true, true);
}
void Write(const fs::path& file, const json& document) { std::ofstream(file) << document.dump(1); }

TEST(CheckDataEndToEnd, TheShippedDataHasNoMistake) {
  const ProcessRun run = Trackguard("--check-data '" TG_SOURCE_DIR "/data'");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("every scene and template loads"));
}

TEST(CheckDataEndToEnd, EveryMistakeOfABrokenCopyIsOneLine) {
  ScratchDir dir;
  const fs::path data = dir / "data";
  fs::copy(TG_SOURCE_DIR "/data", data, fs::copy_options::recursive);
  // A template that does not parse, and a scene entity placed with two numbers.
  std::ofstream(data / "templates" / "Broken.json") << "{\"name\": \"Broken\",\n \"tag\" \"x\"}";
  json main = Read(data / "scenes" / "Main.json");
  main["entities"].push_back({{"name", "Misplaced"}, {"position", {1, 2}}});
  Write(data / "scenes" / "Main.json", main);
  // Three mistakes in one template: an unknown key, an unknown component
  // type, and a field of the wrong type.
  Write(data / "templates" / "Crate.json",
        {{"name", "Crate"},
         {"colour", "red"},
         {"components", {{{"type", "Nope"}}, {{"type", "Camera"}, {"fieldOfView", "wide"}}}}});

  const ProcessRun run = Trackguard("--check-data '" + data.string() + "'");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  const std::string templates = data.generic_string() + "/templates/";
  for (const std::string& line : {
           templates + "Broken.json:2:10: syntax error",
           templates + "Crate.json: entity \"Crate\": unknown key \"colour\"",
           templates + "Crate.json: entity \"Crate\", component \"Nope\": unknown component type",
           templates + "Crate.json: entity \"Crate\", component \"Camera\", field \"fieldOfView\": expected a number, "
                       "got \"wide\"",
           data.generic_string() + "/scenes/Main.json: entity \"Misplaced\", field \"position\": expected [x, y, z]",
           "5 mistakes in " + data.generic_string(),
       })
    EXPECT_THAT(run.output, HasSubstr(line)) << run.output;
}

}  // namespace
}  // namespace tg
