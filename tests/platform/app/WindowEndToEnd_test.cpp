// End to end in a real window: the trackguard binary on a virtual display (Mesa's
// software GL) on tests/fixtures/window, a scene with lit meshes of several
// colours, a light, a camera and a UI canvas (a top bar with an icon and a
// label, a "play_btn" button with its label). The script presses and
// releases the button, then presses F12, which the scene's ScreenshotKey
// turns into "Screenshot.png" at 4 times the screen, written in the working
// directory. Skipped when Xvfb is missing.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/scene/JsonDump.h"
#include "support/DisplayTest.h"
#include "support/ScratchDir.h"

namespace tg {
namespace {

TEST(WindowEndToEnd, PressesTheButtonAndF12WritesAFourTimesScreenshot) {
  if (!test::HaveProgram("Xvfb")) GTEST_SKIP() << "no Xvfb";
  testing_support::ScratchDir dir;
  const std::string fixture = TG_SOURCE_DIR "/tests/fixtures/window";
  const std::string command = "cd '" + dir.path().string() + "' && " +
                              test::InVirtualDisplay("'" TG_TRACKGUARD "' --frames 30 --data '" + fixture +
                                                     "' --save-dir save --input '" + fixture +
                                                     "/press-and-screenshot.txt' --state-out state.json --state-at 5") +
                              " > run.log 2>&1";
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

// On the shipped data the window carries the game's name and icon, as the
// desktop shows them: the X properties read with xprop while it runs.
TEST(WindowEndToEnd, TheWindowHasTheGamesTitleClassAndIcon) {
  if (!test::HaveProgram("Xvfb") || !test::HaveProgram("xprop")) GTEST_SKIP() << "no Xvfb or xprop";
  testing_support::ScratchDir dir;
  // Once the first frame has run (its dump is there) the window is up.
  dir.Write("look.sh", "'" TG_TRACKGUARD "' --frames 1200 --save-dir save --state-out state.json --state-at 1 "
                       "> run.log 2>&1 &\n"
                       "game=$!\n"
                       "for i in $(seq 200); do [ -f state.1.json ] && break; sleep 0.05; done\n"
                       "id=$(xwininfo -root -tree | awk '/\"Trackguard\"/ {print $1; exit}')\n"
                       "xprop -len 1000000 -id \"$id\" WM_NAME WM_CLASS _NET_WM_ICON > props.txt\n"
                       "kill $game; wait $game || true\n");
  const std::string command = "cd '" + dir.path().string() + "' && " + test::InVirtualDisplay("sh look.sh") +
                              " > look.log 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << dir.Read("look.log") << dir.Read("run.log");
  const std::string props = dir.Read("props.txt");
  EXPECT_NE(props.find("WM_NAME(STRING) = \"Trackguard\""), std::string::npos) << props.substr(0, 500);
  EXPECT_NE(props.find("WM_CLASS(STRING) = \"trackguard\", \"Trackguard\""), std::string::npos) << props.substr(0, 500);
  EXPECT_NE(props.find("Icon (48 x 48)"), std::string::npos) << props.substr(0, 500);
  EXPECT_NE(props.find("Icon (256 x 256)"), std::string::npos) << props.substr(0, 500);
}

}  // namespace
}  // namespace tg
