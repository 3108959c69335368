// The tweening library: animations of a property over time, described in one
// fluent sentence and run by a TweenManager (one per scene, see TweenSystem).
//
//   tweens.Play(Tween::Float([&] { return speed; }, [&](float v) { speed = v; })
//                   .To(moveSpeed).Over(1));
//   tweens.Play(Tween::Value<Color>(getColor, setColor).From(white).Over(0.5f).Target(&material));
//   tweens.Play(Tween::Rotation(getRot, setRot).To({0, 360, 0}).FullTurn().Over(0.7f)
//                   .Ease(Ease::InOutBack));
//   tweens.Play(Tween::Sequence().Append(popIn).AppendInterval(0.5f).Append(fadeOut)
//                   .OnComplete(destroy));
//
// Terms: a to-tween reads its start value when it begins (after its delay);
// a from-tween jumps to the given value at once and animates back; Relative
// makes the given value an offset; loops count cycles (-1 endless) in
// Restart, Yoyo or Incremental mode; no easing given means out-quad; time is
// scaled seconds unless Unscaled(). A tween of 0 s takes effect at the next
// update. Target(key) ties a tween to something for IsTweening / Kill; with
// an Object (entity, component) the tween also ends quietly once it is gone.
//
// Any property works through a getter and a setter, so engine modules add
// their own adapters on top: e.g. a material colour is
//   Tween::Value<Color>([m] { return m->GetColor(name); },
//                       [m](Color c) { m->SetColor(name, c); }).Target(m)
// wrapped in a small function of the rendering module. Entity placements
// already have adapters in EntityTween.h.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/tween/PropertyTweenDef.h"
#include "platform/tween/RevealDef.h"
#include "platform/tween/SequenceDef.h"
#include "platform/tween/ShakeDef.h"

namespace tg {

struct Tween {
  // A float, Vec2, Vec3 or Vec4 / Color property.
  template <class V>
  static ValueTweenDef<V> Value(std::function<V()> get, std::function<void(V)> set) {
    return ValueTweenDef<V>(std::move(get), std::move(set));
  }
  static ValueTweenDef<float> Float(std::function<float()> get, std::function<void(float)> set) {
    return Value<float>(std::move(get), std::move(set));
  }
  // A rotation, with ends given as Euler degrees.
  static RotationTweenDef Rotation(std::function<Quat()> get, std::function<void(Quat)> set) {
    return RotationTweenDef(std::move(get), std::move(set));
  }
  // Shake of a position or scale (offsets in units).
  static ShakeDef<Vec3> Shake(std::function<Vec3()> get, std::function<void(Vec3)> set) {
    return ShakeDef<Vec3>(std::move(get), std::move(set));
  }
  // Shake of a rotation (offsets in Euler degrees).
  static ShakeDef<Quat> ShakeRotation(std::function<Quat()> get, std::function<void(Quat)> set) {
    return ShakeDef<Quat>(std::move(get), std::move(set));
  }
  // Reveal of a text, left to right.
  static RevealDef Reveal(std::function<std::string()> get, std::function<void(std::string)> set) {
    return RevealDef(std::move(get), std::move(set));
  }
  static SequenceDef Sequence() { return SequenceDef(); }
};

}  // namespace tg
