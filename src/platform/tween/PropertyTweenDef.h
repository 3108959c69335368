// Fluent defs of property tweens: ValueTweenDef<V> (float, Vec2, Vec3,
// Vec4 / Color) and RotationTweenDef (ends as Euler degrees). Both say where
// the property goes with To (a to-tween) or From (a from-tween), and
// Relative makes the given value an offset from the current one.
#pragma once

#include "platform/tween/RotationTween.h"
#include "platform/tween/TweenDef.h"
#include "platform/tween/ValueTween.h"

namespace tg {

template <class Self, class N, class V>
class PropertyOptions : public TimedOptions<Self, N> {
 public:
  // Animate from the value at the start (after the delay) to `end`.
  Self& To(V end) {
    this->node().given = end;
    this->node().from = false;
    return this->self();
  }
  // Jump to `start` when played, then animate back to the value it had.
  Self& From(V start) {
    this->node().given = start;
    this->node().from = true;
    return this->self();
  }
  // The value given to To / From is an offset added to the current value.
  Self& Relative(bool on = true) {
    this->node().relative = on;
    return this->self();
  }

 protected:
  using TimedOptions<Self, N>::TimedOptions;
};

template <class V>
class ValueTweenDef final : public PropertyOptions<ValueTweenDef<V>, ValueTween<V>, V> {
 public:
  ValueTweenDef(std::function<V()> get, std::function<void(V)> set)
      : PropertyOptions<ValueTweenDef<V>, ValueTween<V>, V>(
            std::make_shared<ValueTween<V>>(std::move(get), std::move(set))) {}
};

class RotationTweenDef final : public PropertyOptions<RotationTweenDef, RotationTween, Vec3> {
 public:
  RotationTweenDef(std::function<Quat()> get, std::function<void(Quat)> set)
      : PropertyOptions(std::make_shared<RotationTween>(std::move(get), std::move(set))) {}
  // Interpolate the Euler angles, turning beyond 360 degrees where asked,
  // instead of taking the shortest way.
  RotationTweenDef& FullTurn(bool on = true) {
    node().fullTurn = on;
    return *this;
  }
};

}  // namespace tg
