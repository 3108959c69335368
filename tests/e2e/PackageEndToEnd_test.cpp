// The Debian package of this build: cpack -G DEB into a fresh folder, then
// its control fields and file list read back with dpkg-deb. The
// dependencies are the ones dpkg-shlibdeps derived from the program's
// libraries. Skipped where the Debian tools are missing.
#include <gmock/gmock.h>

#include <set>
#include <sstream>

#include "platform/app/Version.h"
#include "support/DisplayTest.h"
#include "support/ScratchDir.h"
#include "support/TrackguardProcess.h"

namespace tg {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing_support::ProcessRun;
using testing_support::RunCommand;

namespace fs = std::filesystem;

// The paths of `dpkg-deb -c` (its last column), "./usr/bin/trackguard" ...
std::set<std::string> FileList(const std::string& listing) {
  std::set<std::string> files;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find(" ./");
    if (at != std::string::npos && line.back() != '/') files.insert(line.substr(at + 1));
  }
  return files;
}

std::string Field(const fs::path& package, const std::string& name) {
  ProcessRun field = RunCommand("dpkg-deb -f '" + package.string() + "' " + name);
  EXPECT_EQ(field.exitCode, 0) << field.output;
  if (!field.output.empty() && field.output.back() == '\n') field.output.pop_back();
  return field.output;
}

TEST(PackageEndToEnd, HoldsTheGameAndDeclaresTheDependenciesDerivedFromItsLibraries) {
  if (!test::HaveProgram("dpkg-deb") || !test::HaveProgram("dpkg-shlibdeps"))
    GTEST_SKIP() << "no dpkg-deb or dpkg-shlibdeps";
  testing_support::ScratchDir dir;
  const ProcessRun pack =
      RunCommand("'" TG_CPACK "' -G DEB --config '" TG_BINARY_DIR "/CPackConfig.cmake' -B '" + dir.path().string() + "'");
  ASSERT_EQ(pack.exitCode, 0) << pack.output;
  fs::path package;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().extension() == ".deb") package = entry.path();
  ASSERT_FALSE(package.empty()) << pack.output;
  EXPECT_EQ(package.filename().string().rfind("trackguard_" + std::string(GameVersion()) + "_", 0), 0u) << package;

  EXPECT_EQ(Field(package, "Package"), "trackguard");
  EXPECT_EQ(Field(package, "Version"), GameVersion());
  EXPECT_EQ(Field(package, "Section"), "games");
  EXPECT_THAT(Field(package, "Maintainer"), ::testing::MatchesRegex(".+ <.+@.+>"));
  // The summary line (under 80 characters), then the paragraph below it.
  const std::string description = Field(package, "Description");
  EXPECT_THAT(description, StartsWith("3D action game: "));
  EXPECT_LT(description.find('\n'), 80u) << description;
  EXPECT_THAT(description, HasSubstr("\n A vehicle rides a track")) << description;
  // From the libraries the program links: physics, the window (GLFW's
  // package brings the GL it loads), sound, the C and C++ runtimes; the
  // system fonts by hand.
  const std::string depends = Field(package, "Depends");
  for (const char* library : {"libbullet", "libglfw3", "libopenal1", "libc6", "libstdc++6"})
    EXPECT_THAT(depends, HasSubstr(library)) << depends;
  EXPECT_THAT(depends, HasSubstr("fonts-dejavu-core")) << depends;

  // The program, the whole data folder but its notes, the desktop entry
  // and the icons; nothing else (no tests, fixtures or benchmarks).
  const ProcessRun listing = RunCommand("dpkg-deb -c '" + package.string() + "'");
  ASSERT_EQ(listing.exitCode, 0) << listing.output;
  std::set<std::string> expected = {"./usr/bin/trackguard", "./usr/share/applications/trackguard.desktop",
                                    "./usr/share/icons/hicolor/48x48/apps/trackguard.png",
                                    "./usr/share/icons/hicolor/256x256/apps/trackguard.png"};
  const fs::path data = TG_SOURCE_DIR "/data";
  for (const auto& entry : fs::recursive_directory_iterator(data))
    if (entry.is_regular_file() && entry.path() != data / "README.md")
      expected.insert("./usr/share/trackguard/" + fs::relative(entry.path(), data).generic_string());
  EXPECT_EQ(FileList(listing.output), expected);
}

}  // namespace
}  // namespace tg
