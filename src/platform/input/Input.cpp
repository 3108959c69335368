/*
 * Queued events wait in queue_ until BeginFrame replays them through Apply into the switches that
 * the readers query. A switch pairs a level, held, which carries over from frame to frame, with
 * down and up edges that last until the next BeginFrame. Key and button codes index the switch
 * arrays directly, so a code must be a real enumerator below Count.
 */
#include "platform/input/Input.h"

#include "platform/log/Log.h"

namespace tg {

// Setting the state a switch already has is ignored, so a repeated key-down raises no second edge.
void Input::Switch::Set(bool pressed) {
  if (pressed == held) return;
  held = pressed;
  (pressed ? down : up) = true;
}

Input::Input(Log& log) : log_(log) {}

void Input::QueuePointerDown(Vec2 position) { queue_.push_back({InputEvent::Kind::PointerDown, position}); }

void Input::QueuePointerMove(Vec2 position) { queue_.push_back({InputEvent::Kind::PointerMove, position}); }

void Input::QueuePointerUp() { queue_.push_back({InputEvent::Kind::PointerUp}); }

void Input::QueueKey(Key key, bool down) { queue_.push_back({InputEvent::Kind::Key, Vec2{0}, static_cast<int>(key), down}); }

void Input::QueueButton(VirtualButton button, bool down) {
  queue_.push_back({InputEvent::Kind::Button, Vec2{0}, static_cast<int>(button), down});
}

void Input::QueueScroll(float delta) { queue_.push_back({InputEvent::Kind::Scroll, Vec2{0}, 0, false, delta}); }

void Input::BeginFrame() {
  const auto clearEdges = [](Switch& s) { s.down = s.up = false; };
  clearEdges(pointer_);
  for (Switch& s : keys_) clearEdges(s);
  for (Switch& s : buttons_) clearEdges(s);
  scrollDelta_ = 0;
  for (const InputEvent& event : queue_) {
    // The callback runs after the event has taken effect. It must not queue events itself: that
    // would grow the vector this loop is iterating.
    Apply(event);
    if (onApplied) onApplied(event);
  }
  queue_.clear();
}

void Input::Apply(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::PointerDown:
      pointerPosition_ = event.position;
      pointer_.Set(true);
      break;
    case InputEvent::Kind::PointerMove:
      pointerPosition_ = event.position;
      break;
    case InputEvent::Kind::PointerUp:
      pointer_.Set(false);
      break;
    case InputEvent::Kind::Key:
      keys_[static_cast<std::size_t>(event.code)].Set(event.down);
      break;
    case InputEvent::Kind::Button:
      buttons_[static_cast<std::size_t>(event.code)].Set(event.down);
      break;
    case InputEvent::Kind::Scroll:
      // Several wheel events in one frame add up: 1 and then -3 read as -2.
      scrollDelta_ += event.scroll;
      break;
  }
}

bool Input::GetButton(std::string_view name) const {
  const auto button = VirtualButtonFromName(name);
  if (!button) {
    // insert reports true only for a name not seen before, which limits the warning to one per
    // name.
    if (reportedNames_.insert(std::string(name)).second)
      log_.Warning("input: no virtual button or axis named \"" + std::string(name) + "\"");
    return false;
  }
  const bool held = buttons_[static_cast<std::size_t>(*button)].held;
  return *button == VirtualButton::Fire1 ? held || pointer_.held : held;
}

float Input::GetAxis(std::string_view name) const { return GetButton(name) ? 1.0f : 0.0f; }

}  // namespace tg
