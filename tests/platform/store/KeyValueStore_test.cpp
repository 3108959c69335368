/*
 * Exercises a store of named 32-bit integers kept in one JSON file, along with the atomic file
 * write beneath it. Each set saves the whole store by writing a temporary file and renaming it
 * over the real one, so a crash leaves either the old or the new content. Opening reads the file;
 * content that cannot be used is logged, moved aside under a numbered name and treated as empty.
 * Most tests open a second store on the same directory to see what really reached the disk.
 */
#include "platform/store/KeyValueStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"
#include "support/ScratchDir.h"

namespace tg {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing_support::ScratchDir;

class KeyValueStoreTest : public ::testing::Test {
 protected:
  KeyValueStoreTest() {
    log.SetEchoToStderr(false);
    // From here on log lines are collected. `TakeCaptured` hands them over and starts again from
    // empty, which lets one test check several steps in turn.
    log.StartCapture();
  }
  // Each call reads the directory afresh, much like a restart of the program.
  KeyValueStore Open() { return KeyValueStore(dir.path(), log); }

  ScratchDir dir;
  Log log;
};

TEST_F(KeyValueStoreTest, MissingFileIsAnEmptyStore) {
  KeyValueStore store = Open();
  EXPECT_FALSE(store.HasKey("level"));
  EXPECT_EQ(store.GetInt("level", 1), 1);
  EXPECT_EQ(store.GetInt("coins"), 0);
  EXPECT_THAT(log.TakeCaptured(), IsEmpty());
  EXPECT_THAT(dir.Files(), IsEmpty()) << "reading creates nothing";
}

TEST_F(KeyValueStoreTest, EverySetIsOnDiskAtOnceWithNoTemporaryFileLeft) {
  {
    KeyValueStore store = Open();
    store.SetInt("level", 3);
    // Checked while the store is still open, so the file cannot come from a save made on
    // destruction.
    EXPECT_THAT(dir.Files(), ElementsAre("prefs.json"));
    store.SetInt("coins", -250);
    store.SetInt("level", 4);
    EXPECT_TRUE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("level", 1), 4);
  }
  EXPECT_THAT(dir.Files(), ElementsAre("prefs.json"));
  KeyValueStore reopened = Open();
  EXPECT_EQ(reopened.GetInt("level", 1), 4);
  EXPECT_EQ(reopened.GetInt("coins"), -250);
  EXPECT_THAT(log.TakeCaptured(), IsEmpty());
}

TEST_F(KeyValueStoreTest, KeysArePlainStringsNeverPaths) {
  // "../escape" and "a/b" would leave or split the directory if a key were used as a file name.
  // Here keys are just member names inside prefs.json.
  const std::string keys[] = {"../escape", "a/b", "", "with \"quotes\" and \\", "ünïcode"};
  {
    KeyValueStore store = Open();
    int value = 0;
    // Each key gets a different number, so two keys that were mixed up or merged would show.
    for (const auto& key : keys) store.SetInt(key, ++value);
  }
  EXPECT_THAT(dir.Files(), ElementsAre("prefs.json"));
  KeyValueStore reopened = Open();
  int value = 0;
  for (const auto& key : keys) EXPECT_EQ(reopened.GetInt(key), ++value) << key;
}

TEST_F(KeyValueStoreTest, ExtremeValuesSurviveTheRoundTrip) {
  Open().SetInt("min", INT32_MIN);
  KeyValueStore store = Open();
  // This store loaded "min" from disk; saving "max" must write both back.
  store.SetInt("max", INT32_MAX);
  KeyValueStore reopened = Open();
  EXPECT_EQ(reopened.GetInt("min"), INT32_MIN);
  EXPECT_EQ(reopened.GetInt("max"), INT32_MAX);
}

TEST_F(KeyValueStoreTest, DeleteAllEmptiesTheStoreOnDisk) {
  KeyValueStore store = Open();
  store.SetInt("level", 5);
  store.SetInt("coins", 80);
  store.DeleteAll();
  // Checked in memory here and through a reopened store below, since the two could differ.
  EXPECT_FALSE(store.HasKey("level"));
  EXPECT_THAT(store.Values(), IsEmpty());
  KeyValueStore reopened = Open();
  EXPECT_THAT(reopened.Values(), IsEmpty());
  EXPECT_EQ(reopened.GetInt("level", 1), 1);
}

TEST_F(KeyValueStoreTest, LeftoverTemporaryFileOfACrashIsIgnoredAndReplaced) {
  dir.Write("prefs.json", R"({"level": 2, "coins": 40})");
  // A crash between writing the temporary file and the rename.
  dir.Write("prefs.json.tmp", R"({"level": 9, "co)");
  KeyValueStore store = Open();
  // The leftover file holds level 9, so a store that read it by mistake would give 9 or a parse
  // error instead of 2.
  EXPECT_EQ(store.GetInt("level"), 2);
  EXPECT_EQ(store.GetInt("coins"), 40);
  EXPECT_THAT(log.TakeCaptured(), IsEmpty());

  store.SetInt("coins", 41);
  EXPECT_THAT(dir.Files(), ElementsAre("prefs.json"));
  EXPECT_EQ(Open().GetInt("coins"), 41);
}

TEST_F(KeyValueStoreTest, ProcessKilledWhileSavingLeavesAReadableStore) {
  // Saved before the fork, so a complete file exists even if the child is killed before its first
  // save.
  Open().SetInt("generation", 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child saves without end and never leaves this block; otherwise it would carry on running
  // the tests as a second process.
  if (child == 0) {
    Log quiet;
    quiet.SetEchoToStderr(false);
    KeyValueStore store(dir.path(), quiet);
    for (int32_t i = 1;; ++i) store.SetInt("generation", i);
  }
  // Long enough for the child to be somewhere in its run of saves. Where exactly the kill lands is
  // left to chance, and the checks below hold for every case.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  // SIGKILL cannot be caught, so the child gets no chance to tidy up.
  kill(child, SIGKILL);
  int status = 0;
  // Waits until the child is really gone, so that nothing writes to the directory while it is
  // being read.
  waitpid(child, &status, 0);

  KeyValueStore store = Open();
  EXPECT_TRUE(store.HasKey("generation"));
  // The fallback of -1 lies below every value ever saved, so it cannot pass for a real one.
  EXPECT_GE(store.GetInt("generation", -1), 0);
  EXPECT_THAT(log.TakeCaptured(), IsEmpty()) << "never a broken file";
  // A temporary file may be left if the kill came before the rename; any other file would be an
  // error.
  EXPECT_TRUE(dir.Files() == std::vector<std::string>{"prefs.json"} ||
              dir.Files() == (std::vector<std::string>{"prefs.json", "prefs.json.tmp"}));
}

TEST_F(KeyValueStoreTest, CorruptFileIsReportedMovedAsideAndReadAsEmpty) {
  struct Case {
    const char* content;
    const char* reason;
  };
  // One bad value rejects the whole file, even beside good ones: "level": 3 is lost along with
  // "coins": 1.5. The two large numbers lie one beyond each end of the 32-bit range, 2147483647
  // and -2147483648.
  const Case cases[] = {
      {R"({"level": 3,)", "parse error"},
      {"", "parse error"},
      {R"([1, 2])", "not a JSON object"},
      {R"({"level": 3, "coins": 1.5})", R"(value of "coins" is not a 32-bit integer)"},
      {R"({"level": "3"})", R"(value of "level" is not a 32-bit integer)"},
      {R"({"coins": 2147483648})", R"(value of "coins" is not a 32-bit integer)"},
      {R"({"coins": -2147483649})", R"(value of "coins" is not a 32-bit integer)"},
      {R"({"level": true})", R"(value of "level" is not a 32-bit integer)"},
      {R"({"level": 2, "coins": 1e999})", "number overflow parsing '1e999'"},
  };
  for (const Case& c : cases) {
    // A new directory for each case, so the copy is numbered 1 every time.
    ScratchDir caseDir;
    caseDir.Write("prefs.json", c.content);
    // An unrelated neighbour, to show that the clean-up touches nothing but the store's own file.
    caseDir.Write("screenshot.png", "not ours");
    KeyValueStore store(caseDir.path(), log);
    EXPECT_THAT(store.Values(), IsEmpty()) << c.content;
    const auto lines = log.TakeCaptured();
    ASSERT_EQ(lines.size(), 1u) << c.content;
    EXPECT_THAT(lines[0], HasSubstr((caseDir / "prefs.json").string()));
    EXPECT_THAT(lines[0], HasSubstr(c.reason));
    EXPECT_THAT(lines[0], HasSubstr("moved to prefs.json.corrupt-1"));
    EXPECT_THAT(caseDir.Files(), ElementsAre("prefs.json.corrupt-1", "screenshot.png")) << c.content;
    // The copy keeps the exact bytes, so the content can still be examined or rescued by hand.
    EXPECT_EQ(caseDir.Read("prefs.json.corrupt-1"), c.content);
    EXPECT_EQ(caseDir.Read("screenshot.png"), "not ours");
  }
}

TEST_F(KeyValueStoreTest, ASpecialFileInThePlaceOfTheSaveIsRefusedAtOnceAndMovedAside) {
  // Opening a FIFO waits for a writer: the start would hang.
  ASSERT_EQ(mkfifo((dir / "prefs.json").c_str(), 0644), 0);
  KeyValueStore store = Open();
  EXPECT_THAT(store.Values(), IsEmpty());
  EXPECT_THAT(log.TakeCaptured(), ElementsAre(AllOf(HasSubstr("is corrupt (cannot be read: not a regular file)"),
                                                    HasSubstr("moved to prefs.json.corrupt-1"))));
  // With the FIFO moved out of the way, the name is free for an ordinary file.
  store.SetInt("level", 2);
  EXPECT_EQ(Open().GetInt("level"), 2) << "the next save starts afresh";

  ScratchDir other;
  // A directory at that name gets the same treatment as the FIFO.
  std::filesystem::create_directory(other / "prefs.json");
  KeyValueStore overDirectory(other.path(), log);
  EXPECT_THAT(log.TakeCaptured(), ElementsAre(HasSubstr("not a regular file")));
}

TEST_F(KeyValueStoreTest, SetIntsSavesEveryValueEvenOverASpecialFileLeftAtTheTemporaryName) {
  KeyValueStore store = Open();
  store.SetInt("coins", 10);
  // Writing into a FIFO would block; the save puts a fresh file in its place.
  ASSERT_EQ(mkfifo(AtomicTempPath(dir / "prefs.json").c_str(), 0644), 0);
  // Adds "level" and overwrites "coins" with a single call.
  store.SetInts({{"level", 3}, {"coins", 40}});
  EXPECT_THAT(dir.Files(), ElementsAre("prefs.json"));
  // Pins the format on disk: keys in sorted order, two spaces of indent and a newline at the end.
  EXPECT_EQ(dir.Read("prefs.json"), "{\n  \"coins\": 40,\n  \"level\": 3\n}\n");
  EXPECT_THAT(log.TakeCaptured(), IsEmpty());
}

TEST_F(KeyValueStoreTest, EarlierCorruptCopiesAreKept) {
  dir.Write("prefs.json.corrupt-1", "first");
  dir.Write("prefs.json.corrupt-2", "second");
  dir.Write("prefs.json", "third");
  KeyValueStore store = Open();
  // 1 and 2 are taken, so the copy gets 3; no earlier copy is overwritten.
  EXPECT_THAT(log.TakeCaptured(), ElementsAre(HasSubstr("moved to prefs.json.corrupt-3")));
  EXPECT_EQ(dir.Read("prefs.json.corrupt-1"), "first");
  EXPECT_EQ(dir.Read("prefs.json.corrupt-3"), "third");

  store.SetInt("level", 1);
  EXPECT_THAT(dir.Files(),
              ElementsAre("prefs.json", "prefs.json.corrupt-1", "prefs.json.corrupt-2", "prefs.json.corrupt-3"));
}

TEST_F(KeyValueStoreTest, FailedSaveIsLoggedAndKeepsTheValuesInMemory) {
  // The save directory's place is taken by a plain file, so nothing can be written.
  dir.Write("blocked", "");
  KeyValueStore store(dir / "blocked", log);
  store.SetInt("level", 2);
  EXPECT_EQ(store.GetInt("level"), 2);
  // The set above already tried to save and failed, so this second attempt makes the count of log
  // lines two.
  EXPECT_FALSE(store.Save());
  const auto lines = log.TakeCaptured();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_THAT(lines[0], HasSubstr("error: cannot save store"));
}

TEST_F(KeyValueStoreTest, SaveCreatesAMissingSaveDirectory) {
  // Neither level of this path exists yet. Opening is fine without it, and the first save creates
  // both.
  KeyValueStore store(dir / "nested" / "trackguard", log);
  store.SetInt("coins", 7);
  EXPECT_EQ(KeyValueStore(dir / "nested" / "trackguard", log).GetInt("coins"), 7);
}

TEST(AtomicFile, ReplacesContentAndLeavesNoTemporaryFile) {
  ScratchDir dir;
  std::string error;
  dir.Write("data.json", "old");
  ASSERT_TRUE(WriteFileAtomically(dir / "data.json", "new", error)) << error;
  EXPECT_EQ(dir.Read("data.json"), "new");
  EXPECT_THAT(dir.Files(), ElementsAre("data.json"));
  // The ending is added to the full name, not put in place of ".json". It stays in the same
  // directory, which keeps the rename within one file system, as an atomic rename needs.
  EXPECT_EQ(AtomicTempPath(dir / "data.json"), dir / "data.json.tmp");
}

TEST(AtomicFile, FailureKeepsTheOldContent) {
  ScratchDir dir;
  std::string error;
  // The target is a non-empty directory: the rename must fail.
  std::filesystem::create_directories(dir / "target" / "inside");
  EXPECT_FALSE(WriteFileAtomically(dir / "target", "new", error));
  EXPECT_THAT(error, HasSubstr("target"));
  // The temporary file is removed after a failure too, not only after a successful rename.
  EXPECT_THAT(dir.Files(), ElementsAre("target"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "target" / "inside"));
}

}  // namespace
}  // namespace tg
