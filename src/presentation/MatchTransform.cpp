/*
 * Places the entity anew each frame from its target, which must be set before the first OnFrame
 * because it is dereferenced directly.
 */
#include "presentation/MatchTransform.h"

namespace tg {

void MatchTransform::Describe(TypeBuilder<MatchTransform>& t) {
  t.Name("MatchTransform").Field("target", &MatchTransform::target).Field("offset", &MatchTransform::offset);
}

void MatchTransform::OnFrame() {
  const Entity& followed = *target;
  const Quat rotation = followed.Rotation();
  GetEntity().SetPosition(followed.Position() + rotation * offset);
  GetEntity().SetRotation(rotation);
}

}  // namespace tg
