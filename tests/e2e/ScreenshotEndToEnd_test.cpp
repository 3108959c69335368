// End to end under Xvfb: tools/screenshots runs the real window on the
// shipped data, drags the Blaster onto a slot by its input script and writes
// the picture of that moment, 540x960. Skipped where Xvfb is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ScratchDir.h"

namespace tg {
namespace {

TEST(ScreenshotEndToEnd, TheToolWritesThePortraitPictureOfADrag) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  testing_support::ScratchDir dir;
  const std::filesystem::path png = dir / "drag.png";
  const std::string build = std::filesystem::path(TG_TRACKGUARD).parent_path().string();
  const std::string command = "'" TG_SOURCE_DIR "/tools/screenshots' --only drag '" + dir.path().string() + "' '" +
                              build + "' > '" + (dir / "tool.log").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(dir / "tool.log").rdbuf();

  std::ifstream in(png, std::ios::binary);
  std::string header(24, '\0');
  in.read(header.data(), static_cast<std::streamsize>(header.size()));
  ASSERT_EQ(header.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  auto bigEndian = [&](size_t at) {
    return (static_cast<unsigned char>(header[at]) << 24) | (static_cast<unsigned char>(header[at + 1]) << 16) |
           (static_cast<unsigned char>(header[at + 2]) << 8) | static_cast<unsigned char>(header[at + 3]);
  };
  EXPECT_EQ(bigEndian(16), 540) << "four times the 135x240 window";
  EXPECT_EQ(bigEndian(20), 960);
}

}  // namespace
}  // namespace tg
