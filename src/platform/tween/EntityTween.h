// EntityTween: ready-made tweens of an entity's placement.
//
// Each returns the fluent def of Tween.h, already targeted at the entity:
// its key for IsTweening / Kill is the entity (`&entity`) and the tween ends
// quietly once the entity is freed. Add the rest of the sentence and play it:
//
//   Tweens(*this).Play(EntityTween::LocalY(child).To(0.5f).Relative().Over(0.3f)
//                          .Loops(-1, LoopType::Yoyo).Delay(0.1f * i));
//   Tweens(*this).Play(EntityTween::ShakeScale(GetEntity()).Over(0.3f).Strength(0.3f)
//                          .Vibrato(10).Randomness(90));
//
// Adapters for other engine objects (material colours, UI images and opacity
// groups, labels, lights, anchored positions) live with those modules and
// follow the same pattern: Tween::Value<T>(getter, setter).Target(object).
#pragma once

#include "platform/scene/Entity.h"
#include "platform/tween/Tween.h"

namespace tg {

struct EntityTween {
  static ValueTweenDef<Vec3> Position(Entity& e);
  static ValueTweenDef<Vec3> LocalPosition(Entity& e);
  static ValueTweenDef<float> LocalX(Entity& e);
  static ValueTweenDef<float> LocalY(Entity& e);
  static ValueTweenDef<float> LocalZ(Entity& e);
  static ValueTweenDef<float> WorldY(Entity& e);
  // Ends as Euler degrees; add FullTurn() to turn beyond 360 degrees.
  static RotationTweenDef Rotation(Entity& e);
  static RotationTweenDef LocalRotation(Entity& e);
  static ValueTweenDef<Vec3> Scale(Entity& e);  // local scale

  static ShakeDef<Vec3> ShakePosition(Entity& e);  // local position
  static ShakeDef<Quat> ShakeRotation(Entity& e);  // local rotation
  static ShakeDef<Vec3> ShakeScale(Entity& e);
};

}  // namespace tg
