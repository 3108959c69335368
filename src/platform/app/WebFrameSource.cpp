// The browser build only: the desktop build compiles nothing of this file.
#ifdef __EMSCRIPTEN__

#include "platform/app/WebFrameSource.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "platform/input/InputDevice.h"
#include "platform/render/InstallRender.h"
#include "platform/render/Window.h"
#include "platform/web/FrameStats.h"

namespace tg {

namespace {

constexpr const char* kCanvas = "#canvas";
// The first frame's length, before there is a previous one to measure from.
constexpr float kFirstFrame = 1.0f / 60;

EM_JS(void, TellPageFirstFrame, (), {
  if (Module.onFirstFrame) Module.onFirstFrame();
});

}  // namespace

// The canvas is fitted before the input device is made, so the window already has its page size by
// then. An empty makeDevice leaves device_ null, and Device() then returns null.
std::unique_ptr<WebFrameSource> WebFrameSource::Open(Engine& engine, const DeviceFactory& makeDevice) {
  Window* window = OpenDisplay(engine, "Trackguard");
  if (!window) return nullptr;
  std::unique_ptr<WebFrameSource> source(new WebFrameSource(*window));
  source->FitCanvas();
  if (makeDevice) source->device_ = makeDevice(window->Handle());
  return source;
}

WebFrameSource::~WebFrameSource() = default;

// Works in physical pixels: a canvas laid out at 360 by 640 with a device pixel ratio of 3 becomes
// 1080 by 1920. When the size cannot be read the window keeps the one it has, and an unchanged
// size causes no SetSize call.
void WebFrameSource::FitCanvas() {
  double cssWidth = 0, cssHeight = 0;
  if (emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
  const double ratio = emscripten_get_device_pixel_ratio();
  const int width = static_cast<int>(std::lround(cssWidth * ratio));
  const int height = static_cast<int>(std::lround(cssHeight * ratio));
  if (width < 1 || height < 1) return;  // not laid out yet, or hidden
  if (width != window_.Width() || height != window_.Height()) window_.SetSize(width, height);
}

// Always returns true, so the loop ends only through the frame callback given to RunLoop. The time
// stored in last_ serves twice: the next call measures its delta from it, and EndFrame measures
// this frame's work from it.
bool WebFrameSource::BeginFrame(float& realDelta) {
  FitCanvas();
  const Clock::time_point now = Clock::now();
  realDelta = first_ ? kFirstFrame : std::chrono::duration<float>(now - last_).count();
  first_ = false;
  last_ = now;
  FrameStats::Shared().FrameStarted(realDelta);
  return true;
}

// Needs the BeginFrame of the same frame to have run, since the reported time counts from last_.
// The page is told once, after the first frame, and drawn_ blocks any repeat.
void WebFrameSource::EndFrame() {
  FrameStats::Shared().FrameEnded(std::chrono::duration<double>(Clock::now() - last_).count());
  if (drawn_) return;
  drawn_ = true;
  TellPageFirstFrame();
}

void WebFrameSource::RunLoop(const std::function<bool()>& frame) {
  // The callback is copied into the object because this function returns while the browser still
  // has frames to call. The loop holds a bare pointer to this object, so the object must outlive
  // the loop.
  frame_ = frame;
  emscripten_set_main_loop_arg(
      [](void* self) {
        if (!static_cast<WebFrameSource*>(self)->frame_()) emscripten_cancel_main_loop();
      },
      this, 0, false);
}

}  // namespace tg

#endif  // __EMSCRIPTEN__
