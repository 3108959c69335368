// SequenceTween: tweens laid out on one timeline.
//
// Parts are placed at a time on the sequence's clock: Append puts a part at
// the current end of the timeline, Insert at a given time, AppendInterval
// adds a pause at the end. A part's own delay counts from its place. The
// sequence has its own delay (before the whole timeline), target, update and
// completion callbacks; the parts keep theirs. Parts follow the sequence's
// clock (its scaled or unscaled time); a part whose target is gone ends
// quietly while the rest plays on. Endless parts are played once (logged).
// A sequence matches a target key when it, or any part still running, does.
#pragma once

#include <memory>
#include <vector>

#include "platform/tween/TweenNode.h"

namespace tg {

class SequenceTween final : public TweenNode {
 public:
  void Append(std::shared_ptr<TweenNode> part);
  void Insert(double at, std::shared_ptr<TweenNode> part);
  void AppendInterval(double seconds);

  bool Matches(const void* key) const override;
  double Length() const override { return length_; }

 protected:
  void OnMade() override;
  bool Advance(double runTime) override;
  void Finish() override;

 private:
  struct Part {
    double at = 0;
    std::shared_ptr<TweenNode> tween;
  };
  static double Span(const TweenNode& part);

  std::vector<Part> parts_;
  double length_ = 0;
  double ran_ = 0;  // run time already given to the parts
};

}  // namespace tg
