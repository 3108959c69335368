// What the player does, as the game reads it each frame: the pointer, keys,
// the virtual buttons "Fire1" and "Fire2", and the scroll wheel.
//
// Sources (the window's device, the --input script, the autoplay bot) queue
// events at any time; BeginFrame, at the start of every frame before any
// component runs, applies them in order and computes this frame's edges.
// Pressed and released within one frame gives both the down and the up edge
// (and no hold). Reading is cheap and does not change anything:
//
//   Input& input = ...;
//   if (input.GetPointerDown()) Grab(input.PointerPosition());
//   if (input.GetKeyDown(Key::F5)) Restart();
//   if (input.GetButton("Fire1") || input.GetAxis("Fire2") > 0) LevelStart();
//
// The pointer is the primary mouse button or the first touch. Positions are
// screen pixels with the origin at the top-left corner, x to the right and y
// downwards (as window systems and touch screens report them); divide by the
// screen size for fractions.
//
// "Fire1" is held while its own source holds it or while the pointer is
// held, so a tap anywhere counts as the start input as it does on phones.
// "Fire2" is held only by its own source (the device maps the secondary
// mouse button to it). Axes read 1 while their button is held, else 0.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputNames.h"

namespace tg {

class Log;

// One event as a source queues it and BeginFrame applies it. Positions are
// screen pixels; `code` is the Key or VirtualButton.
struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, Key, Button, Scroll };
  Kind kind;
  Vec2 position{0};
  int code = 0;
  bool down = false;
  float scroll = 0;
};

class Input {
 public:
  explicit Input(Log& log);

  // --- sources: take effect at the next BeginFrame, in the order queued
  void QueuePointerDown(Vec2 position);
  void QueuePointerMove(Vec2 position);
  void QueuePointerUp();
  void QueueKey(Key key, bool down);
  void QueueButton(VirtualButton button, bool down);
  void QueueScroll(float delta);

  void BeginFrame();

  // Told every event as BeginFrame applies it, in order, whatever queued it
  // (the --record file writes them down).
  std::function<void(const InputEvent&)> onApplied;

  // --- reading, valid for the whole frame
  bool GetPointerDown() const { return pointer_.down; }
  bool GetPointer() const { return pointer_.held; }
  bool GetPointerUp() const { return pointer_.up; }
  Vec2 PointerPosition() const { return pointerPosition_; }

  bool GetKeyDown(Key key) const { return KeyState(key).down; }
  bool GetKey(Key key) const { return KeyState(key).held; }
  bool GetKeyUp(Key key) const { return KeyState(key).up; }

  // By name: "Fire1" or "Fire2". An unknown name reads as not held (said
  // once in the log).
  bool GetButton(std::string_view name) const;
  float GetAxis(std::string_view name) const;

  // Vertical wheel movement this frame, positive away from the user.
  float ScrollDelta() const { return scrollDelta_; }

 private:
  struct Switch {
    bool held = false;
    bool down = false;
    bool up = false;
    void Set(bool pressed);
  };
  const Switch& KeyState(Key key) const { return keys_[static_cast<std::size_t>(key)]; }
  void Apply(const InputEvent& event);

  Log& log_;
  std::vector<InputEvent> queue_;
  Switch pointer_;
  Vec2 pointerPosition_{0};
  std::array<Switch, static_cast<std::size_t>(Key::Count)> keys_{};
  std::array<Switch, static_cast<std::size_t>(VirtualButton::Count)> buttons_{};
  float scrollDelta_ = 0;
  mutable std::set<std::string, std::less<>> reportedNames_;
};

}  // namespace tg
