/*
 * Plays parts against one shared clock. Insert grows the length as parts arrive, OnMade sorts and
 * prepares them, and Advance then hands each running part the slice of run time that falls after
 * its place. Reaching the length completes whatever is left, and Finish completes the parts early.
 */
#include "platform/tween/SequenceTween.h"

#include <algorithm>

#include "platform/tween/TimedTween.h"

namespace tg {

double SequenceTween::Span(const TweenNode& part) {
  double length = part.Length();
  if (length < 0) {
    // Endless parts are played once; OnMade says so in the log.
    auto* timed = dynamic_cast<const TimedTween*>(&part);
    length = timed ? timed->duration : 0;
  }
  return part.delay + length;
}

void SequenceTween::Append(std::shared_ptr<TweenNode> part) { Insert(length_, std::move(part)); }

void SequenceTween::Insert(double at, std::shared_ptr<TweenNode> part) {
  if (!part) return;
  at = std::max(0.0, at);
  // The span is measured now, so later changes to the part's delay, duration or loops do not move
  // the timeline's end.
  length_ = std::max(length_, at + Span(*part));
  parts_.push_back({at, std::move(part)});
}

void SequenceTween::AppendInterval(double seconds) { length_ += std::max(0.0, seconds); }

bool SequenceTween::Matches(const void* key) const {
  if (TweenNode::Matches(key)) return true;
  return std::any_of(parts_.begin(), parts_.end(),
                     [key](const Part& p) { return !p.tween->Ended() && p.tween->Matches(key); });
}

void SequenceTween::OnMade() {
  // Stable, so parts placed at the same time keep the order they were added in.
  std::stable_sort(parts_.begin(), parts_.end(), [](const Part& a, const Part& b) { return a.at < b.at; });
  for (Part& p : parts_) {
    if (auto* timed = dynamic_cast<TimedTween*>(p.tween.get()); timed && timed->loops < 0) {
      if (Context().log) Context().log("an endless tween inside a sequence plays one cycle");
      timed->loops = 1;
    }
    if (p.tween->WasMade()) {
      if (Context().log) Context().log("a tween already played cannot join a sequence; left out");
      p.tween->Kill();
      continue;
    }
    p.tween->Made(Context());
  }
}

bool SequenceTween::Advance(double runTime) {
  double before = ran_;
  ran_ = runTime;
  for (Part& p : parts_) {
    // A part's callback may have ended the sequence itself.
    if (Ended()) return true;
    if (p.tween->Ended() || runTime < p.at) continue;
    // A part at 1 s, with updates at 0.9 and 1.2, gets 0.2 and not 0.3.
    p.tween->Step(runTime - std::max(before, p.at));
  }
  NotifyUpdate();
  if (runTime < length_) return false;
  // Rounding can leave a part a hair short of its end when the timeline is.
  for (Part& p : parts_)
    if (!Ended()) p.tween->Complete();
  return true;
}

void SequenceTween::Finish() {
  for (Part& p : parts_) p.tween->Complete();
}

}  // namespace tg
