/*
 * Press, Move, Hold and Release append steps to a queue, a count of frames becoming that many
 * entries. Step takes one off per call and queues at most one input event for it. fingerDown_
 * follows the queued presses and releases, so Cancel lifts only a finger that is down.
 */
#include "game/AutoplayGesture.h"

#include "platform/input/Input.h"

namespace tg {

AutoplayGesture& AutoplayGesture::Press(Target at) {
  steps_.push_back({Kind::Press, std::move(at)});
  return *this;
}

AutoplayGesture& AutoplayGesture::Move(Target to, int frames) {
  for (int i = 0; i < frames; ++i) steps_.push_back({Kind::Move, to});
  return *this;
}

AutoplayGesture& AutoplayGesture::Hold(int frames) {
  for (int i = 0; i < frames; ++i) steps_.push_back({Kind::Hold, nullptr});
  return *this;
}

AutoplayGesture& AutoplayGesture::Release() {
  steps_.push_back({Kind::Release, nullptr});
  return *this;
}

bool AutoplayGesture::Step(Input& input) {
  if (steps_.empty()) return false;
  StepEvent step = std::move(steps_.front());
  steps_.pop_front();
  std::optional<Vec2> point;
  if (step.target) {
    point = step.target();
    // A lost target drops the remaining steps. The call still returns true, as the frame was used,
    // and completed_ is not set.
    if (!point) {
      Cancel(input);
      return true;
    }
  }
  switch (step.kind) {
    case Kind::Press:
      input.QueuePointerDown(*point);
      fingerDown_ = true;
      break;
    case Kind::Move:
      input.QueuePointerMove(*point);
      break;
    case Kind::Hold:
      break;
    case Kind::Release:
      input.QueuePointerUp();
      fingerDown_ = false;
      break;
  }
  if (steps_.empty()) completed_ = true;
  return true;
}

void AutoplayGesture::Cancel(Input& input) {
  if (fingerDown_) input.QueuePointerUp();
  fingerDown_ = false;
  steps_.clear();
}

}  // namespace tg
