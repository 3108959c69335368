// TweenSystem: the tweens of one scene.
//
// The scene creates it on first use and updates it in its tween phase (after
// frame ticks, routines and delayed calls, before late frame ticks), with the
// scaled and the unscaled frame time. It owns the scene's TweenManager, fed
// with the engine's seeded random generator, and sends fault lines to the
// engine log in the scene's one shape, naming the component whose operation
// played the tween ("Pickup on \"Stage/coin\" during tween: ..."). Everything goes with the scene, so a scene reload discards
// every tween. Components reach it with Tweens(*this):
//
//   Tweens(*this).Play(EntityTween::LocalPosition(GetEntity()).To(targetPos).Over(duration));
//   Tweens(*this).KillAll();
//   if (!Tweens(*this).IsTweening(&heart)) ...
#pragma once

#include "platform/scene/Scene.h"
#include "platform/tween/EntityTween.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenFields.h"
#include "platform/tween/TweenManager.h"

namespace tg {

class TweenSystem : public SceneSystem {
 public:
  static constexpr SystemOrder kOrder = SystemOrder::Tweens;
  explicit TweenSystem(Scene& scene);

  TweenManager& Manager() { return manager_; }

  void TweenPhase(float dt, float unscaledDt) override { manager_.Update(dt, unscaledDt); }

 private:
  TweenManager manager_;
};

// The tween manager of the scene a component (or the scene itself) lives in.
TweenManager& Tweens(const Component& component);
TweenManager& Tweens(Scene& scene);

}  // namespace tg
