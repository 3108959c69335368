// WindowFrameSource: the app loop's pace when the game runs in a window.
//
// The app installs it through its window factory:
//   app.SetWindowFactory([](App& app) {
//     return WindowFrameSource::Open(app.GetEngine(), [](GLFWwindow* w) { return MakeGlfwDevice(w); });
//   });
// Open makes the window and its GraphicsDevice engine services (nullptr
// without a display, so the app stays headless). BeginFrame handles the
// window's events, ends the loop when the window was closed and measures the
// real time of the last frame; when the display does not pace swaps (no
// vsync, as under Xvfb) it waits out the rest of a frame at the engine's
// target frame rate. EndFrame shows the drawn frame. The input device, when
// given, is made from the window and handed to the app.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/FrameSource.h"

struct GLFWwindow;

namespace tg {

class Engine;
class InputDevice;
class Window;

class WindowFrameSource : public FrameSource {
 public:
  using DeviceFactory = std::function<std::unique_ptr<InputDevice>(GLFWwindow*)>;

  static std::unique_ptr<WindowFrameSource> Open(Engine& engine, DeviceFactory makeDevice = {},
                                                 const std::string& title = "Trackguard");
  ~WindowFrameSource() override;

  bool BeginFrame(float& realDelta) override;
  void EndFrame() override;
  InputDevice* Device() override { return device_.get(); }

 private:
  WindowFrameSource(Engine& engine, Window& window) : engine_(engine), window_(window) {}

  using Clock = std::chrono::steady_clock;
  Engine& engine_;
  Window& window_;
  std::unique_ptr<InputDevice> device_;
  Clock::time_point last_ = Clock::now();
  bool first_ = true;
};

}  // namespace tg
