#include "platform/store/SaveDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "support/ScratchDir.h"

namespace tg {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::ScratchDir;

TEST(SaveDirectory, FollowsTheXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data", "/home/ann", "/data/trackguard"},
      {nullptr, "/home/ann", "/home/ann/.local/share/trackguard"},
      {"", "/home/ann", "/home/ann/.local/share/trackguard"},
      {"relative/dir", "/home/ann", "/home/ann/.local/share/trackguard"},
      {nullptr, nullptr, "trackguard-data"},
      {"", "", "trackguard-data"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DefaultSaveDirectory(c.xdg, c.home), c.expected)
        << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
}

TEST(SaveDirectory, EnsureCreatesMissingParentsAndReportsWhatItCannotCreate) {
  ScratchDir dir;
  Log log;
  log.SetEchoToStderr(false);
  log.StartCapture();
  EXPECT_TRUE(EnsureSaveDirectory(dir / "a/b/trackguard", log));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/trackguard"));
  EXPECT_TRUE(EnsureSaveDirectory(dir / "a/b/trackguard", log)) << "an existing directory is fine";

  dir.Write("file", "");
  EXPECT_FALSE(EnsureSaveDirectory(dir / "file", log));
  EXPECT_THAT(log.TakeCaptured(), ElementsAre(HasSubstr("error: cannot create save directory")));
}

}  // namespace
}  // namespace tg
