// Fluent def of a sequence (see SequenceTween):
//   Tween::Sequence().Insert(0, fadeIn).Insert(0, slide).AppendInterval(pause)
//       .Append(fadeOut).Delay(delay).OnComplete(destroy)
#pragma once

#include "platform/tween/SequenceTween.h"
#include "platform/tween/TweenDef.h"

namespace tg {

class SequenceDef final : public TweenOptions<SequenceDef, SequenceTween> {
 public:
  SequenceDef() : TweenOptions(std::make_shared<SequenceTween>()) {}

  // At the current end of the timeline.
  SequenceDef& Append(const TweenDef& part) {
    node().Append(part.Node());
    return *this;
  }
  // At `seconds` from the start of the timeline.
  SequenceDef& Insert(float seconds, const TweenDef& part) {
    node().Insert(seconds, part.Node());
    return *this;
  }
  // A pause at the end of the timeline.
  SequenceDef& AppendInterval(float seconds) {
    node().AppendInterval(seconds);
    return *this;
  }
};

}  // namespace tg
