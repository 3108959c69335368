// AutoplayGesture: one movement of the bot's finger, played one step per
// frame through the input queue, exactly as a person's presses and drags
// arrive from the window.
//
//   AutoplayGesture drag;
//   drag.Press(EntryCentre("item_Gun")).Hold(2).Move(SlotPoint(1), 8).Release();
//   while (drag.Step(input)) { /* next frame */ }
//
// Targets are asked for their screen point at the frame they are used, so a
// drag follows a slot while the camera moves. A target that cannot be found
// any more ends the gesture early with the finger lifted.
#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "platform/core/Math.h"

namespace tg {

class Input;

class AutoplayGesture {
 public:
  using Target = std::function<std::optional<Vec2>()>;

  // The finger goes down on the target.
  AutoplayGesture& Press(Target at);
  // The held finger stays over the target for `frames` frames.
  AutoplayGesture& Move(Target to, int frames = 1);
  // The finger stays where it is for `frames` frames.
  AutoplayGesture& Hold(int frames);
  AutoplayGesture& Release();

  // Queues this frame's event; false when nothing was left to do.
  bool Step(Input& input);
  bool Done() const { return steps_.empty(); }
  // Lifts the finger if it is down and forgets the remaining steps.
  void Cancel(Input& input);
  // Whether the gesture ran to its end (no target went missing).
  bool Completed() const { return completed_; }

 private:
  enum class Kind { Press, Move, Hold, Release };
  struct StepEvent {
    Kind kind;
    Target target;
  };

  std::deque<StepEvent> steps_;
  bool fingerDown_ = false;
  bool completed_ = false;
};

}  // namespace tg
