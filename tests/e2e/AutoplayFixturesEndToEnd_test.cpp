// End to end on the small test worlds of tests/fixtures: the bot acts only
// through input, so what it achieves shows in the state dump and its lines.
// On the flow world (a track straight to the finish line) it reports the
// win with the reward and quits, or stops with a log line when the result
// screen has no button to go on; on the UI world it drags the inventory
// entry onto a slot like a finger.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ScratchDir.h"
#include "support/TrackguardProcess.h"

namespace tg {
namespace {

using nlohmann::json;
using testing_support::ProcessRun;
using testing_support::Trackguard;

constexpr const char* kFrameCap = "3000";

json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

std::string Fixture(const std::string& name) { return TG_SOURCE_DIR "/tests/fixtures/" + name; }

TEST(AutoplayFixturesEndToEnd, ReportsTheWonLevelWithItsRewardAndQuits) {
  testing_support::ScratchDir dir;
  const ProcessRun run = Trackguard(std::string("--headless --autoplay --levels 1 --publisher-delay 0 --frames ") +
                                    kFrameCap + " --data '" + Fixture("flow") + "' --save-dir '" + dir.path().string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("autoplay: level 1 won in "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("(balance 100)"), std::string::npos) << "the reward is counted: " << run.output;
  EXPECT_EQ(run.output.find(std::string(kFrameCap) + " frames"), std::string::npos) << "quit by itself: " << run.output;
  const json store = ReadJson(dir / "prefs.json");
  EXPECT_EQ(store["coins"], 100);
}

TEST(AutoplayFixturesEndToEnd, AResultScreenWithoutItsButtonStopsTheBotWithOneLine) {
  // The flow world has no "next_btn": a second level cannot be reached.
  testing_support::ScratchDir dir;
  const ProcessRun run = Trackguard(std::string("--headless --autoplay --levels 2 --publisher-delay 0 --frames ") +
                                    kFrameCap + " --data '" + Fixture("flow") + "' --save-dir '" + dir.path().string() + "'");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("autoplay: level 1 won in "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("autoplay: the game has stood in LevelComplete for 30 s with nothing the bot can press"),
            std::string::npos)
      << run.output;
}

TEST(AutoplayFixturesEndToEnd, DragsAnAffordableItemOntoASlot) {
  testing_support::ScratchDir dir;
  const ProcessRun run = Trackguard("--headless --autoplay --publisher-delay 0 --frames 300 --data '" + Fixture("ui") +
                                    "' --save-dir '" + dir.path().string() + "' --state-out '" +
                                    (dir / "state.json").string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const json dump = ReadJson(dir / "state.json");
  json player;
  for (const json& c : dump["entities"]["Player"]["components"])
    if (c["type"] == "Player") player = c;
  // The Gun draws 60 of 100: one fits, a second does not.
  EXPECT_EQ(player["installedItems"], json::array({"Player/weapons/Gun", nullptr, nullptr})) << player;
  EXPECT_EQ(player["energyUsed"], 60);
  EXPECT_EQ(player["isDragging"], false);
  EXPECT_EQ(dump["timeScale"], 1);
}

}  // namespace
}  // namespace tg
