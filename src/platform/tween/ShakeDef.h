// Fluent def of a shake (see ShakePath for what the settings do):
//   Tween::ShakeScale(get, set).Over(0.3f).Strength(0.3f).Vibrato(10).Randomness(90)
#pragma once

#include "platform/tween/ShakeTween.h"
#include "platform/tween/TweenDef.h"

namespace tg {

template <class P>
class ShakeDef final : public TimedOptions<ShakeDef<P>, ShakeTween<P>> {
 public:
  ShakeDef(std::function<P()> get, std::function<void(P)> set)
      : TimedOptions<ShakeDef<P>, ShakeTween<P>>(std::make_shared<ShakeTween<P>>(std::move(get), std::move(set))) {}

  // Largest offset per axis (units, or degrees for rotations).
  ShakeDef& Strength(Vec3 perAxis) {
    this->node().settings.strength = perAxis;
    return *this;
  }
  ShakeDef& Strength(float all) { return Strength(Vec3(all)); }
  // Direction changes per second.
  ShakeDef& Vibrato(int perSecond) {
    this->node().settings.vibrato = perSecond;
    return *this;
  }
  // Largest deviation of a direction change, degrees.
  ShakeDef& Randomness(float degrees) {
    this->node().settings.randomness = degrees;
    return *this;
  }
  ShakeDef& FadeOut(bool on = true) {
    this->node().settings.fadeOut = on;
    return *this;
  }
  ShakeDef& FullRandomness(bool on = true) {
    this->node().settings.fullRandomness = on;
    return *this;
  }
};

}  // namespace tg
