/*
 * Registers the controller's fields by name and finds a clip by comparing names in list order.
 */
#include "platform/render/AnimatorController.h"

namespace tg {

void AnimatorController::Describe(TypeBuilder<AnimatorController>& t) {
  t.Name("AnimatorController")
      .Field("defaultState", &AnimatorController::defaultState)
      .Field("states", &AnimatorController::states);
}

// With duplicate names the first match wins. The pointer aims into states and holds only until
// that vector changes.
const AnimationClip* AnimatorController::Find(const std::string& state) const {
  for (const AnimationClip& c : states)
    if (c.name == state) return &c;
  return nullptr;
}

}  // namespace tg
