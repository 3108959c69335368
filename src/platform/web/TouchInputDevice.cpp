/*
 * Browser callbacks turn touches into small closures that wait in a list until the next Poll,
 * which runs them in order against the Input it is given. Poll lets the wrapped device go first,
 * so its input comes before the touches of the same poll. The constructor takes the GLFW touch
 * listeners off before adding its own, and the destructor undoes both in reverse.
 */
#include "platform/web/TouchInputDevice.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/input/Input.h"

namespace tg {

namespace {

constexpr const char* kCanvas = "#canvas";

// The browser removes a listener only when event name, handler and capture flag all match, so
// these pairs and the `true` must equal those of the original registration.
EM_JS(void, SetGlfwTouchListeners, (int on), {
  if (typeof GLFW == 'undefined' || !Module.canvas) return;
  var pairs = [['touchmove', GLFW.onMousemove], ['touchstart', GLFW.onMouseButtonDown],
               ['touchcancel', GLFW.onMouseButtonUp], ['touchend', GLFW.onMouseButtonUp]];
  pairs.forEach(function(p) {
    if (on) Module.canvas.addEventListener(p[0], p[1], true);
    else Module.canvas.removeEventListener(p[0], p[1], true);
  });
});

void Listen(em_touch_callback_func callback, void* self) {
  emscripten_set_touchstart_callback(kCanvas, self, true, callback);
  emscripten_set_touchmove_callback(kCanvas, self, true, callback);
  emscripten_set_touchend_callback(kCanvas, self, true, callback);
  emscripten_set_touchcancel_callback(kCanvas, self, true, callback);
}

}  // namespace

TouchInputDevice::TouchInputDevice(std::unique_ptr<InputDevice> mouseAndKeys, std::function<Vec2()> screenSize)
    : mouseAndKeys_(std::move(mouseAndKeys)), screenSize_(std::move(screenSize)) {
  SetGlfwTouchListeners(0);
  Listen(&OnTouch, this);
}

TouchInputDevice::~TouchInputDevice() {
  // Null callbacks unregister the handlers, so the browser keeps no pointer to the destroyed
  // device.
  Listen(nullptr, nullptr);
  SetGlfwTouchListeners(1);
}

void TouchInputDevice::Poll(Input& input) {
  if (mouseAndKeys_) mouseAndKeys_->Poll(input);
  for (const auto& event : pending_) event(input);
  pending_.clear();
}

Vec2 TouchInputDevice::ToScreen(double cssX, double cssY) const {
  double width = 0, height = 0;
  emscripten_get_element_css_size(kCanvas, &width, &height);
  const Vec2 screen = screenSize_();
  // A canvas with no size on the page would mean dividing by zero, so the point passes through
  // unscaled. Otherwise, on a canvas 400 wide with a screen 1200 wide, x = 100 becomes 300.
  if (width < 1 || height < 1) return Vec2(static_cast<float>(cssX), static_cast<float>(cssY));
  return Vec2(static_cast<float>(cssX * screen.x / width), static_cast<float>(cssY * screen.y / height));
}

int TouchInputDevice::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto& device = *static_cast<TouchInputDevice*>(self);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    // The list also holds fingers that did not change in this event.
    if (!touch.isChanged) continue;
    const Vec2 at = device.ToScreen(touch.targetX, touch.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (device.finger_) continue;
      device.finger_ = touch.identifier;
      device.pending_.push_back([at](Input& in) { in.QueuePointerDown(at); });
      continue;
    }
    // An empty `finger_` differs from every identifier, so a second finger left down after the
    // first lifts stays ignored.
    if (device.finger_ != touch.identifier) continue;
    // An end queues this move too, because the pointer up carries no position of its own.
    device.pending_.push_back([at](Input& in) { in.QueuePointerMove(at); });
    if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
      device.finger_.reset();
      device.pending_.push_back([](Input& in) { in.QueuePointerUp(); });
    }
  }
  return EM_TRUE;  // the browser makes no scroll, zoom or mouse events of it
}

}  // namespace tg
