// End to end in a real window: the trackguard binary under xvfb-run (Mesa's
// software GL) on tests/fixtures/window, a scene with lit meshes of several
// colours, a light, a camera and a UI canvas (a top bar with an icon and a
// label, a "play_btn" button with its label). The script presses and
// releases the button, then presses F12, which the scene's ScreenshotKey
// turns into "Screenshot.png" at 4 times the screen, written in the working
// directory. Skipped when xvfb-run is missing.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "../log/ScratchDir.h"
#include "../render/DisplayTest.h"
#include "platform/scene/TypeInfo.h"

namespace tg {
namespace {

TEST(WindowEndToEnd, PressesTheButtonAndF12WritesAFourTimesScreenshot) {
  if (!test::HaveProgram("xvfb-run")) GTEST_SKIP() << "no xvfb-run";
  testing_support::ScratchDir dir;
  const std::string fixture = TG_SOURCE_DIR "/tests/fixtures/window";
  const std::string command = "cd '" + dir.path().string() +
                              "' && xvfb-run -a -s '-screen 0 1280x1024x24' '" TG_TRACKGUARD "' --frames 30 --data '" +
                              fixture + "' --save-dir save --input '" + fixture +
                              "/press-and-screenshot.txt' --state-out state.json --state-at 5 > run.log 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream logFile(dir / "run.log");
  const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;

  // It ran in the window (not the headless fallback), and the press landed
  // on the centre of the button: 100 px above the bottom margin of 80 px
  // at the canvas's 1080x1920, half that on the 540x960 screen.
  std::ifstream dumpFile(dir / "state.5.json");
  const Json pressed = Json::parse(dumpFile);
  EXPECT_EQ(pressed["app"]["headless"], false) << log;
  EXPECT_EQ(pressed["app"]["screen"], Json::array({540, 960}));
  EXPECT_EQ(pressed["input"]["pointer"], Json({{"held", true}, {"position", {270.0, 870.0}}}));

  int w = 0, h = 0, n = 0;
  stbi_uc* rgb = stbi_load((dir / "Screenshot.png").string().c_str(), &w, &h, &n, 3);
  ASSERT_TRUE(rgb) << "no Screenshot.png in the working directory; " << log;
  EXPECT_EQ(w, 4 * 540);
  EXPECT_EQ(h, 4 * 960);
  // The top bar (its colour, the yellow icon, the white label), the 3D
  // view (sky, ground, four lit shapes and their shadows), the button
  // (orange, its white label) over the ground.
  EXPECT_GE(test::DistinctColours(rgb, w, h / 100, h * 9 / 100), 3u);
  EXPECT_GE(test::DistinctColours(rgb, w, h * 15 / 100, h * 80 / 100), 6u);
  EXPECT_GE(test::DistinctColours(rgb, w, h * 86 / 100, h * 95 / 100), 3u);
  stbi_image_free(rgb);
}

}  // namespace
}  // namespace tg
