// GlfwInputDevice: the mouse and keyboard of the game window as Input events.
//
// The app makes one for its window (EngineModules.cpp, through the window
// frame source); GLFW reports what happened while the window's events are
// polled, the device keeps it in order and hands it to Input at Poll:
//   - the left mouse button is the pointer (down, move, up); positions are
//     in screen pixels, origin top-left, y down, scaled from the window's
//     size to the screen resolution when the two differ (a lowered render
//     resolution, a resized window);
//   - every key of the Key enumeration (letters, digits, F1..F12, Space,
//     Return, Escape, Tab, Backspace, Shift/Control/Alt left and right, the
//     arrows); key repeats are not new presses;
//   - the keys and mouse buttons of InputBindings hold "Fire1" and "Fire2"
//     (by default the right mouse button and Left Alt hold "Fire2"); a
//     virtual button held by two sources stays held until both let go;
//   - the vertical wheel as scroll, positive away from the user.
// GLFW offers no touch events on desktop systems, so there is no touch
// input here; on a touch screen the window system's emulated mouse is the
// pointer.
//
// The device owns the window's GLFW input callbacks and user pointer while
// it lives. It lives in the app because it joins three modules: the render
// module's window, the data module's bindings and Input.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/data/InputBindings.h"
#include "platform/input/InputDevice.h"

struct GLFWwindow;

namespace tg {

class GlfwInputDevice : public InputDevice {
 public:
  // `screenSize` is the current screen resolution in pixels.
  GlfwInputDevice(GLFWwindow* window, InputBindings bindings, std::function<Vec2()> screenSize);
  ~GlfwInputDevice() override;
  GlfwInputDevice(const GlfwInputDevice&) = delete;
  GlfwInputDevice& operator=(const GlfwInputDevice&) = delete;

  void Poll(Input& input) override;

  // The key of a GLFW key code, or Key::Count for keys the game has no name for.
  static Key KeyOf(int glfwKey);

 private:
  static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
  static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
  static void OnCursor(GLFWwindow* window, double x, double y);
  static void OnScroll(GLFWwindow* window, double dx, double dy);

  Vec2 ToScreen(double x, double y) const;
  Vec2 CursorOnScreen() const;
  // A source of a virtual button went down or up.
  void Hold(VirtualButton button, bool down);
  void Later(std::function<void(Input&)> event) { pending_.push_back(std::move(event)); }

  GLFWwindow* window_;
  InputBindings bindings_;
  std::function<Vec2()> screenSize_;
  std::vector<std::function<void(Input&)>> pending_;  // in the order they happened
  std::array<int, static_cast<std::size_t>(VirtualButton::Count)> holders_{};
};

}  // namespace tg
