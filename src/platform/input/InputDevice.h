// The device source of input: what a window backend (mouse, touch, keyboard)
// implements to feed Input.
//
// The app calls Poll once per frame before Input::BeginFrame. The device
// queues, in the order they happened, the events it saw since the last call:
// the primary button or first touch as pointer down/move/up in window pixels
// (origin top-left), keys by Key, the secondary mouse button as "Fire2" and
// the keys the platform binds to "Fire1"/"Fire2", and vertical scroll.
#pragma once

namespace tg {

class Input;

class InputDevice {
 public:
  virtual ~InputDevice() = default;
  virtual void Poll(Input& input) = 0;
};

}  // namespace tg
