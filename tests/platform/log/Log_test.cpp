/*
 * Exercises a Log through its three outputs: captured lines, the ring of recent lines and the log
 * file. Tests write through Info, Warning, Error or Fault and then compare the formatted text, so
 * the prefixes are part of what is pinned down. Echo to stderr is switched off on each Log, which
 * keeps the test output quiet.
 */
#include "platform/log/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/ScratchDir.h"

namespace tg {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::ScratchDir;

class LogTest : public ::testing::Test {
 protected:
  LogTest() { log.SetEchoToStderr(false); }
  Log log;
};

TEST_F(LogTest, InfoLinesAreVerbatimAndOthersArePrefixed) {
  log.StartCapture();
  log.Info("Corvane Ready");
  log.Info("resizing to 540x960");
  log.Warning("slow frame");
  log.Error("missing scene");
  EXPECT_THAT(log.TakeCaptured(),
              ElementsAre("Corvane Ready", "resizing to 540x960", "warning: slow frame", "error: missing scene"));
  // Taking the lines also empties the capture, so a second call finds nothing.
  EXPECT_TRUE(log.TakeCaptured().empty());
}

TEST_F(LogTest, FaultLineNamesComponentEntityAndOperation) {
  EXPECT_EQ(FormatFault("GameManager", "Stage/LevelInstance", "LoadLevel", "no child named \"pickups\""),
            "GameManager on Stage/LevelInstance during LoadLevel: no child named \"pickups\"");
  log.StartCapture();
  log.Fault("Weapon", "Player/weapons/gun", "OnFrame", "absent reference");
  EXPECT_THAT(log.TakeCaptured(), ElementsAre("error: Weapon on Player/weapons/gun during OnFrame: absent reference"));
}

// Once the ring is full, each new line pushes out the oldest: with capacity 3 and 7 lines written,
// 5, 6 and 7 remain. Capacity 0 is valid and keeps nothing.
TEST(LogRecentLines, KeepTheLastLinesOldestFirst) {
  struct Case {
    std::size_t capacity;
    int written;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {3, 0, {}},
      {3, 2, {"line 1", "line 2"}},
      {3, 3, {"line 1", "line 2", "line 3"}},
      {3, 7, {"line 5", "line 6", "line 7"}},
      {1, 4, {"line 4"}},
      {0, 4, {}},
  };
  for (const Case& c : cases) {
    // The capacity is fixed at construction, so each case needs its own Log instead of the
    // fixture's.
    Log log(c.capacity);
    log.SetEchoToStderr(false);
    for (int i = 1; i <= c.written; ++i) log.Info("line " + std::to_string(i));
    EXPECT_EQ(log.RecentLines(), c.expected) << "capacity " << c.capacity << ", written " << c.written;
  }
}

TEST_F(LogTest, DefaultRingHoldsFiftyLines) {
  // Sixty lines into fifty places drop 1 to 10, which leaves "11" in front.
  for (int i = 1; i <= 60; ++i) log.Info(std::to_string(i));
  const auto lines = log.RecentLines();
  ASSERT_EQ(lines.size(), Log::kDefaultRecentCount);
  EXPECT_EQ(lines.front(), "11");
  EXPECT_EQ(lines.back(), "60");
}

TEST_F(LogTest, FileGetsEveryLineFromTheFirstWriteOnAndIsTruncatedPerRun) {
  ScratchDir dir;
  // Old content shows when truncation happens: SetFile leaves it alone, and the first line written
  // replaces it.
  dir.Write(Log::kFileName, "from the previous run\n");
  log.SetFile(dir / Log::kFileName);
  EXPECT_EQ(dir.Read(Log::kFileName), "from the previous run\n") << "opened only when a line is written";

  log.Info("Corvane Ready");
  log.Error("bad data");
  // Flushed line by line: readable while the log is still open.
  EXPECT_EQ(dir.Read(Log::kFileName), "Corvane Ready\nerror: bad data\n");
}

TEST_F(LogTest, UnopenableFileIsReportedOnceAndLoggingGoesOn) {
  ScratchDir dir;
  log.SetFile(dir / "missing-folder" / Log::kFileName);
  log.StartCapture();
  log.Info("first");
  log.Info("second");
  const auto lines = log.TakeCaptured();
  // Two lines were logged, and the third is the warning. It comes before "first" because the file
  // is opened on the first write, and the second write does not repeat it.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_THAT(lines[0], HasSubstr("warning: cannot open log file"));
  EXPECT_THAT(lines[0], HasSubstr("missing-folder"));
  EXPECT_EQ(lines[1], "first");
  EXPECT_EQ(lines[2], "second");
}

}  // namespace
}  // namespace tg
