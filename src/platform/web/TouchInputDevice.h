// TouchInputDevice: a phone's touch screen as the pointer, beside the mouse
// and keyboard.
//
// One finger is the pointer: its touch start, moves and end (or cancel) are
// queued as pointer down, move and up at the touch's point, in screen
// pixels (origin top-left, y down, scaled from the canvas's size on the page
// to the screen resolution), into the same Input path the mouse feeds. A
// second finger while the first is down is ignored, and so is the rest of
// its gesture. The touches are the page's default action too: the browser
// neither scrolls, zooms nor makes mouse events out of them.
//
// The mouse and keys come from the device given (the GLFW port's). That port
// would also read a touch as a mouse press at the last mouse position, so
// its touch listeners are taken off the canvas while this device lives.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputDevice.h"

struct EmscriptenTouchEvent;

namespace tg {

class TouchInputDevice : public InputDevice {
 public:
  // `screenSize` is the current screen resolution in pixels.
  TouchInputDevice(std::unique_ptr<InputDevice> mouseAndKeys, std::function<Vec2()> screenSize);
  ~TouchInputDevice() override;
  TouchInputDevice(const TouchInputDevice&) = delete;
  TouchInputDevice& operator=(const TouchInputDevice&) = delete;

  void Poll(Input& input) override;

 private:
  static int OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  Vec2 ToScreen(double cssX, double cssY) const;

  std::unique_ptr<InputDevice> mouseAndKeys_;
  std::function<Vec2()> screenSize_;
  std::optional<long> finger_;  // the touch that is the pointer, while it is down
  std::vector<std::function<void(Input&)>> pending_;  // in the order they happened
};

}  // namespace tg
