// WebFrameSource: the app loop's pace in the browser.
//
// The page's canvas is the window (GLFW through emscripten's port, a WebGL 2
// context, which is OpenGL ES 3.0). The browser calls the frames, one per
// animation frame: RunLoop hands them over and returns at once, and the
// loop's end cancels them. Nothing waits or sleeps (there are no threads).
// Before each frame the canvas's drawing buffer is fitted to its size on
// the page times the device pixel ratio, so the screen follows rotations,
// resizes and the phone's pixel density. The page learns of the first drawn
// frame through `Module.onFirstFrame` when it defines it. Only the browser
// build has it (the desktop build compiles nothing of WebFrameSource.cpp).
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/app/WindowFrameSource.h"
#include "platform/input/InputDevice.h"

namespace tg {

class WebFrameSource : public FrameSource {
 public:
  // Makes the input device from the canvas's GLFW window, as on the desktop.
  using DeviceFactory = WindowFrameSource::DeviceFactory;

  // Null (one log line) when the page gives no WebGL 2 context.
  static std::unique_ptr<WebFrameSource> Open(Engine& engine, const DeviceFactory& makeDevice);
  ~WebFrameSource() override;

  bool BeginFrame(float& realDelta) override;
  void EndFrame() override;
  InputDevice* Device() override { return device_.get(); }
  void RunLoop(const std::function<bool()>& frame) override;

 private:
  explicit WebFrameSource(Window& window) : window_(window) {}
  void FitCanvas();

  using Clock = std::chrono::steady_clock;
  Window& window_;
  std::unique_ptr<InputDevice> device_;
  std::function<bool()> frame_;
  Clock::time_point last_;
  bool first_ = true;
  bool drawn_ = false;
};

}  // namespace tg
