// End to end on the installed game: `cmake --install` of this build into a
// fresh prefix, then the installed program run from an unrelated folder,
// headless, finding its data in <prefix>/share/trackguard. A copy of the
// program with no data anywhere near it says where it looked.
#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/app/Version.h"
#include "support/DisplayTest.h"
#include "support/ScratchDir.h"
#include "support/TrackguardProcess.h"

namespace tg {
namespace {

using ::testing::HasSubstr;
using testing_support::ProcessRun;
using testing_support::RunCommand;

namespace fs = std::filesystem;

// Single quotes make the shell take spaces and other special characters in a path literally; the
// path itself must hold no single quote.
std::string Quote(const fs::path& path) { return std::string("'").append(path.string()).append("'"); }

class InstallEndToEnd : public ::testing::Test {
 protected:
  // Runs before each test, so every test has its own fixture object and its own install. A failed
  // assertion here keeps the test body from running.
  void SetUp() override {
    const ProcessRun install =
        RunCommand("'" TG_CMAKE "' --install '" TG_BINARY_DIR "' --prefix " + Quote(prefix()));
    ASSERT_EQ(install.exitCode, 0) << install.output;
    // The folder has to exist before RunInstalled, whose "cd" would otherwise fail and, through
    // "&&", never start the program.
    fs::create_directories(dir / "elsewhere");
  }
  fs::path prefix() const { return dir / "prefix"; }
  // The installed program, started from the folder "elsewhere".
  ProcessRun RunInstalled(const fs::path& program, const std::string& args) const {
    // The arguments go to the shell as they are, so callers quote the paths in them.
    return RunCommand("cd " + Quote(dir / "elsewhere") + " && " + Quote(program) + " " + args);
  }
  testing_support::ScratchDir dir;
};

TEST_F(InstallEndToEnd, TheInstalledGameRunsFromAnyFolderOnItsInstalledData) {
  // No run in this test passes --data, so the program has to find the data folder by itself.
  const fs::path program = prefix() / "bin" / "trackguard";
  const fs::path data = prefix() / "share" / "trackguard";
  EXPECT_TRUE(fs::exists(data / "settings.json"));
  EXPECT_TRUE(fs::exists(data / "scenes" / "Main.json"));
  EXPECT_TRUE(fs::exists(data / "resources" / "Items Database.json"));
  EXPECT_FALSE(fs::exists(data / "README.md")) << "the data folder's notes are for developers";

  const ProcessRun version = RunInstalled(program, "--version");
  EXPECT_EQ(version.exitCode, 0);
  // An exact match, newline included: one more line of output fails it.
  EXPECT_EQ(version.output, std::string("trackguard ").append(GameVersion()) + "\n");

  const ProcessRun run = RunInstalled(program, "--headless --frames 300 --seed 5 --save-dir " + Quote(dir / "save") +
                                                   " --state-out " + Quote(dir / "state.json"));
  // Stops here on a failed run, since parsing an absent dump would throw and hide the run's
  // output.
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("trackguard: 300 frames of scene \"Main\""));
  std::ifstream dumpFile(dir / "state.json");
  const nlohmann::json dump = nlohmann::json::parse(dumpFile);
  EXPECT_EQ(dump["frame"], 300);
  EXPECT_EQ(dump["scene"], "Main");
  EXPECT_TRUE(dump["entities"].contains("Player"));
  // Entities are keyed by their whole path, so this is one key with a slash in it, not a nested
  // lookup.
  EXPECT_TRUE(dump["entities"].contains("Stage/LevelInstance"));
}

TEST_F(InstallEndToEnd, TheDesktopEntryAndIconsFollowTheFreedesktopLayout) {
  const fs::path share = prefix() / "share";
  const fs::path entry = share / "applications" / "trackguard.desktop";
  ASSERT_TRUE(fs::exists(entry));
  const ProcessRun valid = RunCommand("desktop-file-validate " + Quote(entry));
  EXPECT_EQ(valid.exitCode, 0) << valid.output;
  // The validator can warn and still exit with 0, so its output has to be empty too.
  EXPECT_EQ(valid.output, "") << "desktop-file-validate (tools/install-deps installs it) warned";
  std::ifstream in(entry);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The newlines on both sides pin the whole line: "TryExec=trackguard" or "Exec=trackguard
  // --headless" would not match.
  EXPECT_THAT(text, HasSubstr("\nExec=trackguard\n"));
  EXPECT_THAT(text, HasSubstr("\nIcon=trackguard\n"));
  // Size 48 gives icons/hicolor/48x48/apps/trackguard.png, whose image must really measure 48 by
  // 48.
  for (int size : {48, 256}) {
    const fs::path icon = share / "icons" / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps" /
                          "trackguard.png";
    int w = 0, h = 0, channels = 0;
    // Reads only the image's header and returns 0 when it can't.
    ASSERT_TRUE(stbi_info(icon.string().c_str(), &w, &h, &channels)) << icon;
    EXPECT_EQ(w, size);
    EXPECT_EQ(h, size);
  }
}

TEST_F(InstallEndToEnd, AProgramWithNoDataNearItSaysWhereItLooked) {
  fs::create_directories(dir / "lonely" / "bin");
  const fs::path program = dir / "lonely" / "bin" / "trackguard";
  // Only the program is copied, so none of the three folders in the expected message exists beside
  // it.
  fs::copy_file(prefix() / "bin" / "trackguard", program);
  const ProcessRun run = RunInstalled(program, "--headless --frames 10 --save-dir " + Quote(dir / "save"));
  EXPECT_EQ(run.exitCode, 1);
  const std::string lonely = (dir / "lonely").lexically_normal().string();
  // One substring holds all three places, so their order counts as well.
  EXPECT_THAT(run.output, HasSubstr("no data folder found (looked in " + lonely + "/bin/data, " + lonely + "/data, " +
                                    lonely + "/share/trackguard); name one with --data DIR"));
}

}  // namespace
}  // namespace tg
