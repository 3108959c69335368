/*
 * GLFW calls the static callbacks while the window's events are polled; each finds its device
 * through the window's user pointer and stores a closure in pending_. Poll later runs those
 * closures against Input in the same order. Positions are converted when the event happens, not
 * when it is delivered. Virtual buttons pass through a count of holders on the way, so several
 * keys or mouse buttons can share one.
 */
#include "platform/app/GlfwInputDevice.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>

#include "platform/input/Input.h"

namespace tg {

namespace {

GlfwInputDevice& DeviceOf(GLFWwindow* window) {
  return *static_cast<GlfwInputDevice*>(glfwGetWindowUserPointer(window));
}

// Runs of GLFW key codes that map onto runs of the Key enumeration.
struct KeyRun {
  // Both ends are inclusive. A run works only while the Key enumerators follow each other in the
  // same order as the GLFW codes.
  int first, last;
  Key key;
};
constexpr KeyRun kKeyRuns[] = {
    {GLFW_KEY_A, GLFW_KEY_Z, Key::A},
    {GLFW_KEY_0, GLFW_KEY_9, Key::Alpha0},
    {GLFW_KEY_F1, GLFW_KEY_F12, Key::F1},
    {GLFW_KEY_SPACE, GLFW_KEY_SPACE, Key::Space},
    {GLFW_KEY_ENTER, GLFW_KEY_ENTER, Key::Return},
    {GLFW_KEY_KP_ENTER, GLFW_KEY_KP_ENTER, Key::Return},
    {GLFW_KEY_ESCAPE, GLFW_KEY_ESCAPE, Key::Escape},
    {GLFW_KEY_TAB, GLFW_KEY_TAB, Key::Tab},
    {GLFW_KEY_BACKSPACE, GLFW_KEY_BACKSPACE, Key::Backspace},
    {GLFW_KEY_LEFT_SHIFT, GLFW_KEY_LEFT_SHIFT, Key::LeftShift},
    {GLFW_KEY_RIGHT_SHIFT, GLFW_KEY_RIGHT_SHIFT, Key::RightShift},
    {GLFW_KEY_LEFT_CONTROL, GLFW_KEY_LEFT_CONTROL, Key::LeftControl},
    {GLFW_KEY_RIGHT_CONTROL, GLFW_KEY_RIGHT_CONTROL, Key::RightControl},
    {GLFW_KEY_LEFT_ALT, GLFW_KEY_LEFT_ALT, Key::LeftAlt},
    {GLFW_KEY_RIGHT_ALT, GLFW_KEY_RIGHT_ALT, Key::RightAlt},
    {GLFW_KEY_UP, GLFW_KEY_UP, Key::UpArrow},
    {GLFW_KEY_DOWN, GLFW_KEY_DOWN, Key::DownArrow},
    {GLFW_KEY_LEFT, GLFW_KEY_LEFT, Key::LeftArrow},
    {GLFW_KEY_RIGHT, GLFW_KEY_RIGHT, Key::RightArrow},
};

bool Lists(const std::vector<Key>& keys, Key key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }
bool Lists(const std::vector<int>& buttons, int b) { return std::find(buttons.begin(), buttons.end(), b) != buttons.end(); }

}  // namespace

GlfwInputDevice::GlfwInputDevice(GLFWwindow* window, InputBindings bindings, std::function<Vec2()> screenSize)
    : window_(window), bindings_(std::move(bindings)), screenSize_(std::move(screenSize)) {
  // The callbacks reach the device through this pointer, so the object must stay at one address
  // while they are installed.
  glfwSetWindowUserPointer(window_, this);
  glfwSetKeyCallback(window_, &OnKey);
  glfwSetMouseButtonCallback(window_, &OnMouseButton);
  glfwSetCursorPosCallback(window_, &OnCursor);
  glfwSetScrollCallback(window_, &OnScroll);
}

// The window must still exist here. The callbacks go before the user pointer, so none is left
// installed that would find it null.
GlfwInputDevice::~GlfwInputDevice() {
  glfwSetKeyCallback(window_, nullptr);
  glfwSetMouseButtonCallback(window_, nullptr);
  glfwSetCursorPosCallback(window_, nullptr);
  glfwSetScrollCallback(window_, nullptr);
  glfwSetWindowUserPointer(window_, nullptr);
}

void GlfwInputDevice::Poll(Input& input) {
  for (const auto& event : pending_) event(input);
  pending_.clear();
}

Key GlfwInputDevice::KeyOf(int glfwKey) {
  // The offset within the run carries over: GLFW_KEY_C is two past GLFW_KEY_A, so it gives Key::A
  // + 2. GLFW's code for an unknown key is negative and falls in no run.
  for (const KeyRun& run : kKeyRuns)
    if (glfwKey >= run.first && glfwKey <= run.last) return static_cast<Key>(static_cast<int>(run.key) + glfwKey - run.first);
  return Key::Count;
}

// With a 270x480 window and a 540x960 screen, the cursor at (100, 200) becomes (200, 400). A
// window without area, as when minimised, would divide by zero, so the position then passes
// unscaled.
Vec2 GlfwInputDevice::ToScreen(double x, double y) const {
  int w = 0, h = 0;
  glfwGetWindowSize(window_, &w, &h);
  const Vec2 screen = screenSize_();
  if (w < 1 || h < 1) return Vec2(static_cast<float>(x), static_cast<float>(y));
  return Vec2(static_cast<float>(x) * screen.x / static_cast<float>(w), static_cast<float>(y) * screen.y / static_cast<float>(h));
}

Vec2 GlfwInputDevice::CursorOnScreen() const {
  double x = 0, y = 0;
  glfwGetCursorPos(window_, &x, &y);
  return ToScreen(x, y);
}

// Only a change between no holder and some holder reaches Input. Two keys on one button count 0,
// 1, 2, 1, 0 and queue one down at the first step and one up at the last. The clamp at zero covers
// a release whose press was never seen, such as a key already held when the callbacks were
// installed.
void GlfwInputDevice::Hold(VirtualButton button, bool down) {
  int& holders = holders_[static_cast<std::size_t>(button)];
  const int before = holders;
  holders = std::max(0, holders + (down ? 1 : -1));
  if ((before == 0) != (holders == 0)) Later([button, down](Input& in) { in.QueueButton(button, down); });
}

void GlfwInputDevice::OnKey(GLFWwindow* window, int glfwKey, int, int action, int) {
  // A repeat has no release of its own; let through, it would be taken for a key going up and drop
  // a button that is still held.
  if (action == GLFW_REPEAT) return;
  const Key key = KeyOf(glfwKey);
  if (key == Key::Count) return;
  GlfwInputDevice& device = DeviceOf(window);
  const bool down = action == GLFW_PRESS;
  device.Later([key, down](Input& in) { in.QueueKey(key, down); });
  // One key may be bound to several virtual buttons, so the search does not stop at the first
  // match.
  for (int b = 0; b < static_cast<int>(VirtualButton::Count); ++b)
    if (Lists(device.bindings_.Of(static_cast<VirtualButton>(b)).keys, key)) device.Hold(static_cast<VirtualButton>(b), down);
}

void GlfwInputDevice::OnMouseButton(GLFWwindow* window, int button, int action, int) {
  GlfwInputDevice& device = DeviceOf(window);
  const bool down = action == GLFW_PRESS;
  if (button == GLFW_MOUSE_BUTTON_LEFT) {
    if (down) {
      // GLFW's button callback brings no position, so the cursor is read now, before it can move
      // on.
      device.Later([at = device.CursorOnScreen()](Input& in) { in.QueuePointerDown(at); });
    } else {
      device.Later([](Input& in) { in.QueuePointerUp(); });
    }
  }
  // The left button is looked up in the bindings as well, so it can be pointer and virtual button
  // at once.
  for (int b = 0; b < static_cast<int>(VirtualButton::Count); ++b)
    if (Lists(device.bindings_.Of(static_cast<VirtualButton>(b)).mouseButtons, button))
      device.Hold(static_cast<VirtualButton>(b), down);
}

void GlfwInputDevice::OnCursor(GLFWwindow* window, double x, double y) {
  GlfwInputDevice& device = DeviceOf(window);
  device.Later([at = device.ToScreen(x, y)](Input& in) { in.QueuePointerMove(at); });
}

void GlfwInputDevice::OnScroll(GLFWwindow* window, double, double dy) {
  DeviceOf(window).Later([dy](Input& in) { in.QueueScroll(static_cast<float>(dy)); });
}

}  // namespace tg
