// End to end: the real trackguard binary, headless, on tests/fixtures/flow.
// The start input is held from the first frame; the level starts only once
// the publisher stand-in reports ready (0.5 s), the vehicle rides its track
// over the finish line, and the state dump and analytics.ndjson show level 1
// started and completed with the numbers the services expect.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ScratchDir.h"
#include "support/TrackguardProcess.h"

namespace tg {
namespace {

using nlohmann::json;

using testing_support::Trackguard;
using ProcessResult = testing_support::ProcessRun;

json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

std::vector<json> ReadLines(const std::filesystem::path& file) {
  std::vector<json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

const json& ComponentOf(const json& dump, const std::string& path, const std::string& type) {
  for (const json& c : dump["entities"][path]["components"])
    if (c["type"] == type) return c;
  static const json none;
  ADD_FAILURE() << "no " << type << " on " << path;
  return none;
}

// The recorded calls without their moment, for comparing with what is expected.
json Calls(const std::vector<json>& events) {
  json out = json::array();
  for (json e : events) {
    e.erase("time");
    e.erase("frame");
    out.push_back(e);
  }
  return out;
}

TEST(FlowEndToEnd, HeldStartWaitsForThePublisherAndTheFinishLineCompletesLevelOne) {
  testing_support::ScratchDir dir;
  const std::string fixture = TG_SOURCE_DIR "/tests/fixtures/flow";
  const ProcessResult run = Trackguard("--headless --frames 360 --data '" + fixture + "' --save-dir '" + dir.path().string() +
                             "' --input '" + fixture + "/start.txt' --state-out '" + (dir / "state.json").string() +
                             "' --state-at 20");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // A third of a second in: the start input is held, the publisher is not ready, the level waits.
  const json early = ReadJson(dir / "state.20.json");
  EXPECT_EQ(early["input"]["buttons"], json::array({"Fire1"}));
  EXPECT_EQ(ComponentOf(early, "Analytics", "AnalyticsManager")["isReady"], false);
  EXPECT_EQ(ComponentOf(early, "GameManager", "GameManager")["gameState"], "Loaded");

  const json last = ReadJson(dir / "state.json");
  const json& game = ComponentOf(last, "GameManager", "GameManager");
  EXPECT_EQ(game["gameState"], "LevelComplete");
  EXPECT_EQ(game["level"], 1);
  EXPECT_EQ(game["coins"], 100);
  EXPECT_EQ(game["levelCoins"], 100);
  EXPECT_EQ(ComponentOf(last, "Stage/LevelInstance/Level 1/finish", "LevelEnd")["triggered"], true);
  EXPECT_EQ(last["entities"]["Stage/LevelInstance/Level 1/finish/FX"]["active"], true);
  // The reward and the next level (1 again: the only playable template) are kept at once.
  EXPECT_EQ(last["store"], json({{"coins", 100}, {"level", 1}}));
  EXPECT_EQ(last["audio"]["recentPlays"][0]["clip"], "levelComplete");
  EXPECT_NE(std::find(last["log"].begin(), last["log"].end(), "Corvane Ready"), last["log"].end());

  const std::vector<json> events = last["events"].get<std::vector<json>>();
  EXPECT_EQ(Calls(events), json::parse(R"([
    {"service": "publisher", "event": "isReady", "ready": false},
    {"service": "publisher", "event": "addReadyListener"},
    {"service": "publisher", "event": "initialize"},
    {"service": "publisher", "event": "ready"},
    {"service": "analytics", "event": "progression", "status": "Start", "statusCode": 1, "progression": "level1"},
    {"service": "publisher", "event": "levelStarted", "level": 1},
    {"service": "analytics", "event": "progression", "status": "Complete", "statusCode": 2, "progression": "level1", "score": 1},
    {"service": "publisher", "event": "levelCompleted", "level": 1}
  ])"));
  ASSERT_EQ(events.size(), 8u);
  EXPECT_NEAR(events[3]["time"].get<double>(), 0.5, 0.02) << "the stand-in's default delay";
  EXPECT_EQ(events[4]["frame"], events[3]["frame"]) << "the held input starts the level as soon as it may";
  EXPECT_GT(events[6]["frame"].get<int>(), events[4]["frame"].get<int>() + 60) << "the ride takes its time";

  // The same calls, one line each, in the save directory.
  const std::vector<json> lines = ReadLines(dir / "analytics.ndjson");
  EXPECT_EQ(Calls(lines), Calls(events));
  for (size_t i = 0; i < lines.size() && i < events.size(); ++i) EXPECT_EQ(lines[i]["frame"], events[i]["frame"]);
}

TEST(FlowEndToEnd, PublisherDelayOptionMovesTheStart) {
  testing_support::ScratchDir dir;
  const std::string fixture = TG_SOURCE_DIR "/tests/fixtures/flow";
  const ProcessResult run = Trackguard("--headless --frames 120 --publisher-delay 1.5 --data '" + fixture + "' --save-dir '" +
                             dir.path().string() + "' --input '" + fixture + "/start.txt'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::vector<json> lines = ReadLines(dir / "analytics.ndjson");
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[3]["event"], "ready");
  EXPECT_NEAR(lines[3]["time"].get<double>(), 1.5, 0.02);
  EXPECT_EQ(lines[4]["status"], "Start");
  EXPECT_EQ(lines[4]["frame"], lines[3]["frame"]);
}

}  // namespace
}  // namespace tg
