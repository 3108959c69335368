// Runs every enabled Animator of a scene once per frame, in the scene's
// tween pass: after all frame ticks and routines, before the late frame
// ticks. Animators join in OnEnabled and leave in OnDisabled.
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Scene.h"

namespace tg {

class Animator;

class AnimatorSystem : public SceneSystem {
 public:
  static constexpr SystemOrder kOrder = SystemOrder::Animation;
  explicit AnimatorSystem(Scene& scene) : scene_(scene) {}

  void Add(Animator& animator);
  void Remove(Animator& animator);
  void TweenPhase(float deltaTime, float unscaledDeltaTime) override;

 private:
  Scene& scene_;
  std::vector<Ref<Animator>> animators_;
};

}  // namespace tg
