/*
 * Carries one tween through its delay, first step, running and end; an ended node returns early
 * from both Step and Complete.
 */
#include "platform/tween/TweenNode.h"

namespace tg {

void TweenNode::Made(const TweenContext& context) {
  if (made_) return;
  made_ = true;
  context_ = &context;
  if (!TargetAlive()) {
    ended_ = true;
    return;
  }
  OnMade();
}

bool TweenNode::TargetAlive() const {
  if (targetObject.index != 0 && !Object::IsAlive(targetObject)) return false;
  return !alive || alive();
}

void TweenNode::BeginOnce() {
  if (begun_) return;
  begun_ = true;
  OnBegin();
}

bool TweenNode::Step(double dt) {
  if (ended_) return true;
  if (!TargetAlive()) {
    ended_ = true;
    return true;
  }
  clock_ += dt;
  // With delay 0.5 and steps of 0.3, the second step reaches 0.6 and advances to 0.1.
  if (clock_ < delay) return false;
  BeginOnce();
  bool finished = Advance(clock_ - delay);
  if (ended_) return true;  // killed from one of its own callbacks
  if (!finished) return false;
  // Set before the callback, so a Complete called from inside it returns at once.
  ended_ = true;
  if (onComplete) onComplete();
  return true;
}

void TweenNode::Complete() {
  if (ended_) return;
  ended_ = true;
  if (!TargetAlive()) return;
  BeginOnce();
  Finish();
  if (onComplete) onComplete();
}

}  // namespace tg
