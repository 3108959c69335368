// The window's mouse and keyboard: which GLFW key codes become which keys
// (no window needed), and, in a real window under a display, what GLFW's
// reports become in Input: the pointer scaled to the screen, keys without
// their repeats, the bound virtual buttons and scroll. The reports are sent
// through the callbacks the device installed.
#include "platform/app/GlfwInputDevice.h"

#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <set>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Window.h"
#include "support/DisplayTest.h"

namespace tg {
namespace {

TEST(GlfwInputDevice, MapsTheKeysTheGameReads) {
  const struct {
    int glfwKey;
    Key key;
  } cases[] = {
      {GLFW_KEY_F3, Key::F3},          {GLFW_KEY_F5, Key::F5},           {GLFW_KEY_F12, Key::F12},
      {GLFW_KEY_LEFT_SHIFT, Key::LeftShift}, {GLFW_KEY_T, Key::T},      {GLFW_KEY_U, Key::U},
      {GLFW_KEY_A, Key::A},            {GLFW_KEY_Z, Key::Z},             {GLFW_KEY_0, Key::Alpha0},
      {GLFW_KEY_9, Key::Alpha9},       {GLFW_KEY_F1, Key::F1},           {GLFW_KEY_SPACE, Key::Space},
      {GLFW_KEY_ENTER, Key::Return},   {GLFW_KEY_KP_ENTER, Key::Return}, {GLFW_KEY_ESCAPE, Key::Escape},
      {GLFW_KEY_LEFT_ALT, Key::LeftAlt}, {GLFW_KEY_RIGHT_CONTROL, Key::RightControl},
      {GLFW_KEY_UP, Key::UpArrow},     {GLFW_KEY_LEFT, Key::LeftArrow},
  };
  for (const auto& c : cases) EXPECT_EQ(GlfwInputDevice::KeyOf(c.glfwKey), c.key) << KeyName(c.key);
}

TEST(GlfwInputDevice, EveryKeyHasAGlfwCodeAndOthersAreIgnored) {
  std::set<Key> reached;
  for (int code = 0; code <= GLFW_KEY_LAST; ++code)
    if (Key key = GlfwInputDevice::KeyOf(code); key != Key::Count) reached.insert(key);
  EXPECT_EQ(reached.size(), static_cast<size_t>(Key::Count));
  EXPECT_EQ(GlfwInputDevice::KeyOf(GLFW_KEY_F13), Key::Count);
  EXPECT_EQ(GlfwInputDevice::KeyOf(GLFW_KEY_UNKNOWN), Key::Count);
  EXPECT_EQ(GlfwInputDevice::KeyOf(GLFW_KEY_CAPS_LOCK), Key::Count);
}

TEST(GlfwInputDevice, TurnsWindowReportsIntoInputInOrder) {
  TG_NEEDS_DISPLAY();
  auto window = Window::Open({540, 960, "input test", false, false});
  if (!window) GTEST_SKIP() << "no GL context on this display";
  GLFWwindow* handle = window->Handle();
  // The screen is drawn at twice the window's size.
  GlfwInputDevice device(handle, InputBindings::Defaults(), [] { return Vec2(1080, 1920); });
  const GLFWkeyfun key = glfwSetKeyCallback(handle, nullptr);
  glfwSetKeyCallback(handle, key);
  const GLFWmousebuttonfun button = glfwSetMouseButtonCallback(handle, nullptr);
  glfwSetMouseButtonCallback(handle, button);
  const GLFWcursorposfun cursor = glfwSetCursorPosCallback(handle, nullptr);
  glfwSetCursorPosCallback(handle, cursor);
  const GLFWscrollfun scroll = glfwSetScrollCallback(handle, nullptr);
  glfwSetScrollCallback(handle, scroll);
  ASSERT_TRUE(key && button && cursor && scroll);

  Log log;
  Input input(log);
  const auto frame = [&] {
    device.Poll(input);
    input.BeginFrame();
  };
  cursor(handle, 100, 200);
  key(handle, GLFW_KEY_F12, 0, GLFW_PRESS, 0);
  key(handle, GLFW_KEY_LEFT_ALT, 0, GLFW_PRESS, 0);
  scroll(handle, 0, -1);
  frame();
  EXPECT_EQ(input.PointerPosition(), Vec2(200, 400));
  EXPECT_TRUE(input.GetKeyDown(Key::F12));
  EXPECT_TRUE(input.GetButton("Fire2"));
  EXPECT_FALSE(input.GetPointer());
  EXPECT_EQ(input.ScrollDelta(), -1);

  // A repeat is no new press; the right button also holds "Fire2", which
  // stays held until Left Alt and the button have both let go.
  key(handle, GLFW_KEY_F12, 0, GLFW_REPEAT, 0);
  button(handle, GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, 0);
  key(handle, GLFW_KEY_LEFT_ALT, 0, GLFW_RELEASE, 0);
  frame();
  EXPECT_FALSE(input.GetKeyDown(Key::F12));
  EXPECT_TRUE(input.GetKey(Key::F12));
  EXPECT_TRUE(input.GetButton("Fire2"));
  EXPECT_TRUE(input.GetKeyUp(Key::LeftAlt));
  button(handle, GLFW_MOUSE_BUTTON_RIGHT, GLFW_RELEASE, 0);
  frame();
  EXPECT_FALSE(input.GetButton("Fire2"));

  // The left button is the pointer; the space bar holds "Fire1".
  button(handle, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
  cursor(handle, 270, 480);
  key(handle, GLFW_KEY_SPACE, 0, GLFW_PRESS, 0);
  frame();
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_EQ(input.PointerPosition(), Vec2(540, 960));
  button(handle, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
  frame();
  EXPECT_TRUE(input.GetPointerUp());
  EXPECT_TRUE(input.GetButton("Fire1"));
}

}  // namespace
}  // namespace tg
