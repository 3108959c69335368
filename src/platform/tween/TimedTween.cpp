/*
 * Turns run time into a cycle number and a progress within it, and from these into a call of Show.
 * Advance shows the value first, then runs the update callback, then lets the step callbacks catch
 * up with the cycles passed. The count in stepsDone_ keeps a cycle from being reported twice.
 */
#include "platform/tween/TimedTween.h"

#include <cmath>
#include <string>

namespace tg {

double TimedTween::Length() const {
  if (loops < 0) return -1.0;
  return static_cast<double>(duration) * (loops == 0 ? 1 : loops);
}

void TimedTween::OnMade() {
  if (loops == 0) loops = 1;  // "no repeat" means one cycle
  if (duration < 0) {
    if (Context().log) Context().log("tween duration " + std::to_string(duration) + " is negative; using 0");
    duration = 0;
  }
}

void TimedTween::ShowCycle(long long cycle, float progress) {
  // Cycle 1 at progress 0.25 evaluates the curve at 0.75.
  bool backwards = loopType == LoopType::Yoyo && (cycle % 2) == 1;
  int increments = loopType == LoopType::Incremental ? static_cast<int>(cycle) : 0;
  Show(increments, EaseValue(ease, backwards ? 1 - progress : progress));
}

void TimedTween::StepsCompletedUpTo(long long cycles) {
  while (stepsDone_ < cycles && !Ended()) {
    ++stepsDone_;
    if (onStepComplete) onStepComplete();
  }
}

bool TimedTween::Advance(double runTime) {
  if (duration <= 0) {
    if (loops < 0) {  // endless and instant: one cycle per update
      ShowCycle(stepsDone_, 1);
      NotifyUpdate();
      StepsCompletedUpTo(stepsDone_ + 1);
      return false;
    }
    ShowCycle(loops - 1, 1);
    NotifyUpdate();
    StepsCompletedUpTo(loops);
    return true;
  }
  // Shows the last cycle at progress 1, since the division below would give the start of one cycle
  // too many.
  if (loops > 0 && runTime >= static_cast<double>(duration) * loops) {
    ShowCycle(loops - 1, 1);
    NotifyUpdate();
    StepsCompletedUpTo(loops);
    return true;
  }
  double cycles = runTime / duration;
  long long cycle = static_cast<long long>(std::floor(cycles));
  ShowCycle(cycle, static_cast<float>(cycles - static_cast<double>(cycle)));
  NotifyUpdate();
  StepsCompletedUpTo(cycle);
  return false;
}

void TimedTween::Finish() {
  // An endless tween has no last cycle, so nothing is shown.
  if (loops > 0) ShowCycle(loops - 1, 1);
}

}  // namespace tg
