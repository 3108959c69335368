// FrameSource: what paces the app loop and says how long a frame took.
//
// Headless runs use FixedStepFrameSource (every frame lasts --dt seconds and
// nothing waits). A window backend implements its own: BeginFrame polls the
// window's events and measures the real time since the last frame, EndFrame
// shows the picture, and it hands the app its input device. The app plugs
// one in through App::SetWindowFactory.
#pragma once

#include <functional>

namespace tg {

class InputDevice;

class FrameSource {
 public:
  virtual ~FrameSource() = default;
  // Before each frame: the real seconds since the previous one. False when
  // the app should stop (the window was closed).
  virtual bool BeginFrame(float& realDelta) = 0;
  // After the engine ran the frame.
  virtual void EndFrame() {}
  // The device that feeds the pointer and keys, if any.
  virtual InputDevice* Device() { return nullptr; }
  // Runs `frame` until it returns false. A host that calls the frames itself
  // (the browser's animation frames) gets `frame` and this returns at once.
  virtual void RunLoop(const std::function<bool()>& frame) {
    while (frame()) {
    }
  }
};

// Frames of a fixed length, as fast as they can run.
class FixedStepFrameSource : public FrameSource {
 public:
  explicit FixedStepFrameSource(float dt) : dt_(dt) {}
  bool BeginFrame(float& realDelta) override {
    realDelta = dt_;
    return true;
  }

 private:
  float dt_;
};

}  // namespace tg
