// TimedTween: a tween made of cycles of equal length with an easing curve.
//
// The cycle arithmetic of every property, shake and text tween lives here:
// `loops` cycles of `duration` seconds (-1: endless), in Restart (every cycle
// from the start), Yoyo (every second cycle runs backwards, the easing curve
// mirrored in time) or Incremental mode (every cycle continues from where the
// last one ended). After each completed cycle onStepComplete runs (the last
// one included), then, at the natural end, onComplete. A cycle of 0 s ends at
// the first update after the delay.
#pragma once

#include <array>
#include <functional>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenNode.h"

namespace tg {

enum class LoopType { Restart, Yoyo, Incremental };

inline constexpr std::array<const char*, 3> kLoopTypeNames{"Restart", "Yoyo", "Incremental"};

class TimedTween : public TweenNode {
 public:
  float duration = 0;
  tg::Ease ease = tg::Ease::Unset;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  std::function<void()> onStepComplete;

  double Length() const override;

 protected:
  void OnMade() override;
  bool Advance(double runTime) override;
  void Finish() override;
  // Shows the property at eased fraction `eased` of a cycle. `increments`
  // counts the whole cycles an Incremental tween has already added (0 in
  // the other modes).
  virtual void Show(int increments, float eased) = 0;

 private:
  void ShowCycle(long long cycle, float progress);
  void StepsCompletedUpTo(long long cycles);

  long long stepsDone_ = 0;
};

}  // namespace tg
