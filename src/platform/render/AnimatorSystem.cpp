/*
 * Holds references to the animators that have joined and advances each one through the scene's
 * dispatch in the tween phase. References whose target is gone are skipped during the pass and
 * erased after it.
 */
#include "platform/render/AnimatorSystem.h"

#include <algorithm>

#include "platform/render/Animator.h"

namespace tg {

void AnimatorSystem::Add(Animator& a) {
  // A second entry would advance the animator twice per frame.
  if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
}

void AnimatorSystem::Remove(Animator& a) {
  animators_.erase(std::remove(animators_.begin(), animators_.end(), Ref<Animator>(&a)), animators_.end());
}

void AnimatorSystem::TweenPhase(float deltaTime, float) {
  // A copy, so an animator enabled or disabled meanwhile cannot disturb the pass.
  std::vector<Ref<Animator>> pass = animators_;
  for (const Ref<Animator>& ref : pass) {
    Animator* a = ref.Get();
    if (!a) continue;
    scene_.Dispatch(*a, "animate", [&] { a->Advance(deltaTime); });
  }
  animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return !r; }),
                   animators_.end());
}

}  // namespace tg
