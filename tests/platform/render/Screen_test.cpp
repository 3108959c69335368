/*
 * Checks how Screen separates the window size from the resolution the game uses, and how
 * screenshot requests end without a display. The first two tests use a bare Screen; the last needs
 * a whole engine, since requests are handled during a frame.
 */
#include "platform/render/Screen.h"

#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/render/Camera.h"

namespace tg {
namespace {

TEST(Screen, FollowsTheWindowUntilTheGameSetsAResolution) {
  Screen s(540, 960);
  std::vector<Vec2> changes;
  s.onResolutionChanged = [&](int w, int h) { changes.emplace_back(w, h); };
  s.SetWindowSize(600, 1000);
  EXPECT_EQ(s.Width(), 600);
  s.SetResolution(443, 787, true, 60);
  EXPECT_EQ(s.Width(), 443);
  EXPECT_EQ(s.Height(), 787);
  EXPECT_TRUE(s.FullScreen());
  s.SetWindowSize(700, 1200);  // the window changes, the chosen resolution stays
  EXPECT_EQ(s.Width(), 443);
  EXPECT_EQ(s.WindowWidth(), 700);
  s.SetWindowSize(0, 0);  // minimised: ignored
  EXPECT_EQ(s.WindowWidth(), 700);
  // Two entries only: the resize after SetResolution and the minimised window leave the resolution
  // as it was, so they report nothing.
  EXPECT_EQ(changes, (std::vector<Vec2>{{600, 1000}, {443, 787}}));
}

TEST(Screen, ImpossibleResolutionsAreRefused) {
  Screen s(540, 960);
  // One bad dimension refuses the whole request, so the valid one is not applied alone.
  s.SetResolution(0, 960, false);
  s.SetResolution(540, -1, false);
  EXPECT_EQ(s.Width(), 540);
  EXPECT_EQ(s.Height(), 960);
}

TEST(Screen, HeadlessScreenshotsAreLoggedAndDropped) {
  test::RenderTestScene t;
  EXPECT_EQ(t.engine.screenWidth, 540);
  t.GetScreen().SaveScreenshot("Screenshot.png", 4);
  EXPECT_TRUE(t.GetScreen().HasScreenshotRequests());
  t.scene->CreateEntity("camera").AddComponent<Camera>();  // gives the scene its render pass
  t.Frame();
  EXPECT_FALSE(t.GetScreen().HasScreenshotRequests());
  ASSERT_FALSE(t.log.empty());
  EXPECT_EQ(t.log.back(), "screenshot \"Screenshot.png\" not saved: no display");
  t.GetScreen().SetResolution(885, 1968, true);
  // A new resolution reaches the engine's own size fields at once, without another frame.
  EXPECT_EQ(t.engine.screenWidth, 885);
  EXPECT_EQ(t.engine.screenHeight, 1968);
}

}  // namespace
}  // namespace tg
