// End to end on the shipped game (data/): the autoplay bot, headless, plays
// levels 1 to 4 with a few seeds and wins each; the store then holds the
// progress the last win wrote. A run with only the start input and no
// building after it loses level 1.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/log/ScratchDir.h"
#include "../support/TrackguardProcess.h"

namespace tg {
namespace {

using nlohmann::json;
using testing_support::ProcessRun;
using testing_support::Trackguard;

// A cap far above what four levels take, so that a stuck bot fails instead of hanging.
constexpr int kFrameCap = 60 * 60 * 12;

struct LevelLine {
  int level = 0;
  std::string result;
  int coins = 0;
};

std::vector<LevelLine> LevelLines(const std::string& output) {
  static const std::regex line(R"(autoplay: level (\d+) (won|lost) in [0-9.]+ s, coins \+\d+ \(balance (\d+)\), kills \d+/\d+)");
  std::vector<LevelLine> lines;
  std::istringstream in(output);
  for (std::string text; std::getline(in, text);) {
    std::smatch m;
    if (std::regex_match(text, m, line)) lines.push_back({std::stoi(m[1]), m[2], std::stoi(m[3])});
  }
  return lines;
}

json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

class AutoplayEndToEnd : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayEndToEnd, TheBotWinsLevelsOneToFourAndTheStoreKeepsTheProgress) {
  testing_support::ScratchDir dir;
  const ProcessRun run = Trackguard("--headless --autoplay --seed " + std::to_string(GetParam()) + " --frames " +
                                    std::to_string(kFrameCap) + " --save-dir '" + dir.path().string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const std::vector<LevelLine> lines = LevelLines(run.output);
  ASSERT_EQ(lines.size(), 4u) << run.output;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i].level, i + 1) << run.output;
    EXPECT_EQ(lines[i].result, "won") << run.output;
  }
  // The bot quits on the fourth result screen: the stored level is the one
  // after level 4 (the cycle wraps to 1), and the coins are the last balance.
  const json store = ReadJson(dir / "prefs.json");
  EXPECT_EQ(store["level"], 1) << store;
  EXPECT_EQ(store["coins"], lines.back().coins) << store;
  EXPECT_GT(lines.back().coins, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayEndToEnd, ::testing::Values(1, 2, 3));

// Wherever the scene keeps it.
json GameManagerOf(const json& dump) {
  for (const json& entity : dump["entities"]) {
    const json components = entity.value("components", json::array());
    for (const json& c : components)
      if (c.is_object() && c.value("type", "") == "GameManager") return c;
  }
  ADD_FAILURE() << "no GameManager in the dump";
  return json::object();
}

TEST(NoInputEndToEnd, StartingLevelOneAndBuildingNothingLosesIt) {
  testing_support::ScratchDir dir;
  const ProcessRun run = Trackguard("--headless --seed 1 --frames 7200 --publisher-delay 0 --input '" TG_SOURCE_DIR
                                    "/tests/e2e/start-only.txt' --save-dir '" + dir.path().string() + "' --state-out '" +
                                    (dir / "state.json").string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const json game = GameManagerOf(ReadJson(dir / "state.json"));
  ASSERT_FALSE(game.empty());
  EXPECT_EQ(game["gameState"], "GameOver") << run.output;
  EXPECT_EQ(game["level"], 1);
}

}  // namespace
}  // namespace tg
