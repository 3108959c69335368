// Tests that need a display: without one they run themselves again on a
// virtual display (tools/with-display: Xvfb and Mesa's software GL), and
// skip when Xvfb is missing.
//
//   TEST(Window, Opens) {
//     TG_NEEDS_DISPLAY();
//     ...
//   }
#pragma once

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace tg::test {

inline bool HaveProgram(const char* name) {
  return std::system((std::string("command -v ") + name + " > /dev/null 2>&1").c_str()) == 0;
}

// The shell command that runs `command` in a virtual display of its own,
// whose number Xvfb picks, so tests side by side never share one. Mesa's
// driver keeps allocations to the end and is unloaded before a leak check
// could name it, so in a sanitized build that process is checked for every
// fault but leaks.
inline std::string InVirtualDisplay(const std::string& command) {
  return "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" '" TG_SOURCE_DIR "/tools/with-display' " + command;
}

// Runs the current test again on a virtual display when there is none.
inline bool RerunUnderXvfb(int& exitCode) {
  if (std::getenv("DISPLAY")) return false;
  exitCode = -1;
  if (!HaveProgram("Xvfb")) return true;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string filter = std::string(info->test_suite_name()) + "." + info->name();
  exitCode = std::system(InVirtualDisplay("'" + self + "' --gtest_filter=" + filter).c_str());
  return true;
}

// Distinct colours (quantised to 4 bits a channel) in rows y0..y1 of an RGB image.
inline size_t DistinctColours(const stbi_uc* rgb, int w, int y0, int y1) {
  std::set<int> seen;
  for (int y = y0; y < y1; y += 3)
    for (int x = 0; x < w; x += 3) {
      const stbi_uc* p = rgb + (static_cast<size_t>(y) * w + x) * 3;
      seen.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
    }
  return seen.size();
}

}  // namespace tg::test

#define TG_NEEDS_DISPLAY()                                                \
  do {                                                                    \
    int exitCode = 0;                                                     \
    if (::tg::test::RerunUnderXvfb(exitCode)) {                           \
      if (exitCode == -1) GTEST_SKIP() << "no display and no Xvfb";        \
      EXPECT_EQ(exitCode, 0) << "the run on a virtual display failed"; \
      return;                                                             \
    }                                                                     \
  } while (0)
