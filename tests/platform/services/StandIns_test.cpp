#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Time.h"
#include "platform/services/AnalyticsStandIn.h"
#include "platform/services/PublisherStandIn.h"
#include "platform/services/ServiceRecorder.h"
#include "platform/services/SocialStandIn.h"
#include "support/ScratchDir.h"

namespace tg {
namespace {

using nlohmann::json;
using testing_support::ScratchDir;

// Parses every line as a document of its own. A malformed line throws and fails the test; a file
// that cannot be opened gives an empty list.
std::vector<json> ReadLines(const std::filesystem::path& file) {
  std::vector<json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

class StandInsTest : public ::testing::Test {
 protected:
  StandInsTest() { log.SetEchoToStderr(false); }
  ScratchDir dir;
  Log log;
  // The recorder holds a pointer to this clock, so a value set in a test is seen by the entries
  // that follow.
  Time time;
  // Declared last because its initialiser uses `dir`, `log` and `time`: members are built in
  // declaration order and destroyed in reverse.
  std::shared_ptr<ServiceRecorder> recorder =
      std::make_shared<ServiceRecorder>(dir / ServiceRecorder::kFileName, log, &time);
};

TEST_F(StandInsTest, AnalyticsCallsBecomeOneLineEachWithStatusProgressionScoreAndTime) {
  AnalyticsStandIn analytics(recorder);
  time.unscaledTime = 1.25;
  time.frameCount = 75;
  analytics.ProgressionEvent(ProgressionStatus::Start, "level1");
  analytics.ProgressionEvent(ProgressionStatus::Complete, "level1", 1);
  analytics.ProgressionEvent(ProgressionStatus::Fail, "level12", 12);
  // Called last on purpose: events sent earlier are recorded all the same, and this call simply
  // becomes the fourth entry.
  analytics.Initialize();

  std::vector<json> lines = ReadLines(dir / "analytics.ndjson");
  ASSERT_EQ(lines.size(), 4u);
  // Compares the whole object, so an extra or missing field fails too. The order of the keys does
  // not matter.
  EXPECT_EQ(lines[0], (json{{"service", "analytics"}, {"event", "progression"}, {"status", "Start"},
                            {"statusCode", 1}, {"progression", "level1"}, {"time", 1.25}, {"frame", 75}}));
  EXPECT_EQ(lines[1]["status"], "Complete");
  EXPECT_EQ(lines[1]["statusCode"], 2);
  EXPECT_EQ(lines[1]["score"], 1);
  EXPECT_EQ(lines[2]["status"], "Fail");
  EXPECT_EQ(lines[2]["statusCode"], 3);
  EXPECT_EQ(lines[2]["progression"], "level12");
  EXPECT_EQ(lines[2]["score"], 12);
  // An event sent without a score has no score field at all, which keeps it distinct from a score
  // of 0.
  EXPECT_FALSE(lines[0].contains("score"));
  EXPECT_EQ(lines[3]["event"], "initialize");
  // The same record is kept for the state dump.
  ASSERT_EQ(recorder->Entries().size(), 4u);
  EXPECT_EQ(recorder->Entries()[1], lines[1]);
}

TEST_F(StandInsTest, RecordsAlsoReachTheEventRecordSink) {
  std::vector<json> seen;
  recorder->onRecord = [&](const json& entry) { seen.push_back(entry); };
  PublisherStandIn publisher(recorder, 0);
  publisher.LevelStarted(3);
  publisher.LevelCompleted(3);
  publisher.LevelFailed(4);
  // Creating a publisher with no delay adds no entry of its own; the three calls account for
  // everything seen.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0]["event"], "levelStarted");
  EXPECT_EQ(seen[0]["level"], 3);
  EXPECT_EQ(seen[1]["event"], "levelCompleted");
  EXPECT_EQ(seen[2]["event"], "levelFailed");
  EXPECT_EQ(seen[2]["level"], 4);
  EXPECT_EQ(seen[2]["service"], "publisher");
}

TEST_F(StandInsTest, PublisherWithoutDelayIsReadyAtCreation) {
  PublisherStandIn publisher(recorder, 0);
  EXPECT_TRUE(publisher.IsReady());
}

TEST_F(StandInsTest, PublisherCallsItsListenerOnceTheDelayHasPassedAfterInitialize) {
  PublisherStandIn publisher(recorder, 0.5f);
  int calls = 0;
  publisher.AddReadyListener([&] { ++calls; });
  publisher.Update();
  // Far beyond the 0.5 s delay, but the delay is counted from `Initialize`, not from creation.
  time.unscaledTime = 2;
  publisher.Update();
  EXPECT_EQ(calls, 0) << "never initialised, never ready";

  publisher.Initialize();
  // Initialised at 2 s with a delay of 0.5 s, so ready at 2.5 s. 2.49 is just before that; 2.5
  // itself is already enough.
  time.unscaledTime = 2.49;
  publisher.Update();
  EXPECT_FALSE(publisher.IsReady());
  EXPECT_EQ(calls, 0);
  time.unscaledTime = 2.5;
  publisher.Update();
  EXPECT_TRUE(publisher.IsReady());
  EXPECT_EQ(calls, 1);
  // Later updates must not call the listener again.
  time.unscaledTime = 3;
  publisher.Update();
  EXPECT_EQ(calls, 1);

  std::vector<std::string> events;
  for (const json& e : recorder->Entries()) events.push_back(e["event"]);
  // Queries are recorded as well, so the `IsReady` checks above are part of this list, and adding
  // or moving one changes it. Updates leave no entry except the single "ready".
  EXPECT_EQ(events, (std::vector<std::string>{"addReadyListener", "initialize", "isReady", "ready", "isReady"}));
}

TEST_F(StandInsTest, ListenerAddedWhileReadyOrByAListenerRunsAtTheNextUpdate) {
  PublisherStandIn publisher(recorder, 0);
  std::vector<std::string> calls;
  publisher.AddReadyListener([&] {
    calls.push_back("first");
    // Adds to the listeners while they are being run. The new one has to wait for the next update,
    // and the update must cope with its list growing under it.
    publisher.AddReadyListener([&] { calls.push_back("second"); });
  });
  // Adding a listener never runs it on the spot, even though this publisher is ready from the
  // start.
  EXPECT_TRUE(calls.empty());
  publisher.Update();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  publisher.Update();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(StandInsTest, SocialReportsWhetherItInitialisedAndRecordsActivation) {
  SocialStandIn up(recorder, true);
  SocialStandIn down(recorder, false);
  EXPECT_TRUE(up.IsInitialized());
  EXPECT_FALSE(down.IsInitialized());
  up.ActivateApp();
  ASSERT_EQ(recorder->Entries().size(), 3u);
  // Both objects write to the same recorder, so the entries follow the order of the calls: 0 for
  // `up`, 1 for `down`, 2 for the activation.
  EXPECT_EQ(recorder->Entries()[1]["initialized"], false);
  EXPECT_EQ(recorder->Entries()[2]["event"], "activateApp");
}

TEST_F(StandInsTest, UnwritableRecordFileIsLoggedAndCallsAreStillKept) {
  log.StartCapture();
  // The directory "missing" is never created, so the file cannot be opened.
  auto blocked = std::make_shared<ServiceRecorder>(dir / "missing" / "analytics.ndjson", log, &time);
  AnalyticsStandIn analytics(blocked);
  analytics.ProgressionEvent(ProgressionStatus::Start, "level1");
  analytics.ProgressionEvent(ProgressionStatus::Start, "level2");
  // Two events but one log line: the failure is reported once, not for each entry, and both
  // entries stay in memory.
  EXPECT_EQ(log.TakeCaptured().size(), 1u);
  EXPECT_EQ(blocked->Entries().size(), 2u);
}

}  // namespace
}  // namespace tg
