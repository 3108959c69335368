/*
 * Paces a desktop loop by the steady clock and reports how long each frame really took. Open ties
 * the source to the engine's window, BeginFrame polls events before it checks for closing, and
 * EndFrame swaps the buffers. The wait in BeginFrame counts from last_, the moment the previous
 * frame began, so time spent on work and on the swap shortens the sleep.
 */
#include "platform/app/WindowFrameSource.h"

#include <thread>

#include "platform/input/InputDevice.h"
#include "platform/render/InstallRender.h"
#include "platform/render/Window.h"
#include "platform/scene/Engine.h"

namespace tg {

std::unique_ptr<WindowFrameSource> WindowFrameSource::Open(Engine& engine, DeviceFactory makeDevice,
                                                           const std::string& title) {
  Window* window = OpenDisplay(engine, title);
  if (!window) return nullptr;
  std::unique_ptr<WindowFrameSource> source(new WindowFrameSource(engine, *window));
  if (makeDevice) source->device_ = makeDevice(window->Handle());
  return source;
}

WindowFrameSource::~WindowFrameSource() = default;

bool WindowFrameSource::BeginFrame(float& realDelta) {
  window_.PollEvents();
  if (window_.ShouldClose()) return false;
  const int target = engine_.time.targetFrameRate;
  Clock::time_point now = Clock::now();
  if (!first_ && target > 0) {
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
    // With a target of 50 a frame lasts 20 ms: if 5 ms have passed, this sleeps the other 15. The
    // clock is read again so that the delta includes the sleep. A target of 0 or less skips the
    // wait.
    if (now - last_ < frame) {
      std::this_thread::sleep_until(last_ + frame);
      now = Clock::now();
    }
  }
  // The first frame has nothing to measure from and takes the nominal length: 1/30 s for a target
  // of 30, 1/60 s without a target.
  realDelta = first_ ? 1.0f / (target > 0 ? target : 60) : std::chrono::duration<float>(now - last_).count();
  first_ = false;
  last_ = now;
  return true;
}

void WindowFrameSource::EndFrame() { window_.SwapBuffers(); }

}  // namespace tg
