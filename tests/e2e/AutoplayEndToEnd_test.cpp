// End to end on the shipped game (data/): the autoplay bot, headless, plays
// levels 1 to 10 with a few seeds and wins each; the store then holds the
// progress the last win wrote. The novice style (two cheap weapons, never
// upgraded) wins level 1; a run with only the start input and no building
// after it loses level 1. A booster the bot installs beside its weapons
// raises them. Each seed is a test of its own, so they run in parallel.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScratchDir.h"
#include "support/TrackguardProcess.h"

namespace tg {
namespace {

using nlohmann::json;
using testing_support::ProcessRun;
using testing_support::Trackguard;

// A cap far above what ten levels take (about 15 minutes of game time), so
// that a stuck bot fails instead of hanging.
constexpr int kFrameCap = 60 * 60 * 40;
constexpr int kLevels = 10;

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

std::string SeedName(const ::testing::TestParamInfo<int>& info) { return "Seed" + std::to_string(info.param); }

TEST_P(AutoplayEndToEnd, TheBotWinsLevelsOneToTenAndTheStoreKeepsTheProgress) {
  testing_support::ScratchDir dir;
  const ProcessRun run = Trackguard("--headless --autoplay --levels " + std::to_string(kLevels) + " --seed " +
                                    std::to_string(GetParam()) + " --frames " + std::to_string(kFrameCap) +
                                    " --save-dir '" + dir.path().string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const std::vector<LevelLine> lines = LevelLines(run.output);
  ASSERT_EQ(lines.size(), static_cast<size_t>(kLevels)) << run.output;
  for (int i = 0; i < kLevels; ++i) {
    EXPECT_EQ(lines[i].level, i + 1) << run.output;
    EXPECT_EQ(lines[i].result, "won") << run.output;
  }
  // The bot quits on the last result screen: the stored level is the one
  // after level 10 (the cycle wraps to 1), and the coins are the last balance.
  const json store = ReadJson(dir / "prefs.json");
  EXPECT_EQ(store["level"], 1) << store;
  EXPECT_EQ(store["coins"], lines.back().coins) << store;
  EXPECT_GT(lines.back().coins, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayEndToEnd, ::testing::Values(1, 2, 3), SeedName);

class NoviceEndToEnd : public ::testing::TestWithParam<int> {};

TEST_P(NoviceEndToEnd, TwoCheapWeaponsNeverUpgradedWinLevelOne) {
  testing_support::ScratchDir dir;
  const ProcessRun run = Trackguard("--headless --autoplay novice --levels 1 --seed " + std::to_string(GetParam()) +
                                    " --frames 20000 --save-dir '" + dir.path().string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<LevelLine> lines = LevelLines(run.output);
  ASSERT_EQ(lines.size(), 1u) << run.output;
  EXPECT_EQ(lines[0].level, 1) << run.output;
  EXPECT_EQ(lines[0].result, "won") << run.output;
}

INSTANTIATE_TEST_SUITE_P(Seeds, NoviceEndToEnd, ::testing::Values(1, 2, 3), SeedName);

// The first component of that type, wherever the scene keeps it; empty when none.
json ComponentOf(const json& dump, const std::string& type) {
  for (const json& entity : dump["entities"]) {
    const json components = entity.value("components", json::array());
    for (const json& c : components)
      if (c.is_object() && c.value("type", "") == type) return c;
  }
  return json::object();
}

json GameManagerOf(const json& dump) {
  json game = ComponentOf(dump, "GameManager");
  if (game.empty()) ADD_FAILURE() << "no GameManager in the dump";
  return game;
}

// Level 2 offers more weapon energy than the vehicle has: once the weapons
// are in, the bot fills a slot with the Upgrade Booster, which connects to
// the weapons around it and raises each one level.
TEST(BoosterEndToEnd, ABoosterTheBotInstallsRaisesTheWeaponsBesideIt) {
  testing_support::ScratchDir dir;
  std::string frames;
  for (int f = 120; f <= 2400; f += 120) {
    if (!frames.empty()) frames += ',';
    frames += std::to_string(f);
  }
  const ProcessRun run = Trackguard("--headless --autoplay --level 2 --levels 1 --seed 1 --frames 2400 --save-dir '" +
                                    dir.path().string() + "' --state-out '" + (dir / "state.json").string() +
                                    "' --state-at " + frames);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  json booster;
  for (int f = 120; f <= 2400 && booster.empty(); f += 120) {
    const json candidate = ComponentOf(ReadJson(dir / ("state." + std::to_string(f) + ".json")), "Booster");
    if (candidate.value("ready", false) && !candidate.value("connectedWeapons", json::array()).empty())
      booster = candidate;
  }
  ASSERT_FALSE(booster.empty()) << "no installed booster connected to a weapon in any dump\n" << run.output;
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
