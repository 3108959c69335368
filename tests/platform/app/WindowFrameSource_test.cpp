/*
 * Opens a real window, skipping where there is no display or GL context, and takes the frame
 * source through two frames and a close request. Rendering is installed headless first, and the
 * screen must then follow the window's own width.
 */
#include "platform/app/WindowFrameSource.h"

#include <gtest/gtest.h>

#include "platform/input/InputDevice.h"
#include "platform/render/InstallRender.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/scene/Engine.h"
#include "support/DisplayTest.h"

namespace tg {
namespace {

class CountingDevice : public InputDevice {
 public:
  explicit CountingDevice(GLFWwindow* w) : window(w) {}
  void Poll(Input&) override {}
  GLFWwindow* window;
};

TEST(WindowFrameSource, OpensTheWindowMeasuresFramesAndStopsWhenClosed) {
  TG_NEEDS_DISPLAY();
  Engine engine;
  InstallRender(engine, {.headless = true, .width = 540, .height = 960});
  GLFWwindow* seen = nullptr;
  // The callback receives the window handle, so the input device can be built on a window that
  // exists.
  auto source = WindowFrameSource::Open(engine, [&](GLFWwindow* w) {
    seen = w;
    return std::make_unique<CountingDevice>(w);
  });
  if (!source) GTEST_SKIP() << "no GL context on this display";
  Window* window = engine.FindService<Window>();
  ASSERT_TRUE(window);
  EXPECT_EQ(seen, window->Handle());
  EXPECT_NE(source->Device(), nullptr);
  EXPECT_EQ(engine.Service<Screen>().Width(), window->Width());

  float dt = 0;
  ASSERT_TRUE(source->BeginFrame(dt));
  EXPECT_GT(dt, 0);
  source->EndFrame();
  ASSERT_TRUE(source->BeginFrame(dt));
  EXPECT_GT(dt, 0);
  window->RequestClose();
  // After a close request the next BeginFrame returns false, which ends a frame loop.
  EXPECT_FALSE(source->BeginFrame(dt));
}

}  // namespace
}  // namespace tg
