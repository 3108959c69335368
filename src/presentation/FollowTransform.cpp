/*
 * Moves the entity part of the way to a goal derived from the target on each late frame. OnStarted
 * settles the target first, and both hooks share UpdatePosition, which reads the target without
 * testing it and so relies on its callers for that.
 */
#include "presentation/FollowTransform.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "vehicle/Player.h"

namespace tg {

void FollowTransform::Describe(TypeBuilder<FollowTransform>& t) {
  t.Name("FollowTransform")
      .Field("target", &FollowTransform::target)
      .Field("moveAxis", &FollowTransform::moveAxis)
      .Field("moveOffset", &FollowTransform::moveOffset)
      .Field("moveSpeed", &FollowTransform::moveSpeed)
      .Field("moveDistance", &FollowTransform::moveDistance)
      .Field("destroyWithTarget", &FollowTransform::destroyWithTarget)
      .Field("once", &FollowTransform::once)
      .Field("followRotation", &FollowTransform::followRotation)
      .State("targetPosition", &FollowTransform::targetPosition);
}

void FollowTransform::OnStarted() {
  if (!target) target = &Player::instance->GetEntity();
  if (once) {
    UpdatePosition();
    // Comes last, as the component must not be used after its removal.
    GetEntity().RemoveComponent(*this);
  }
}

void FollowTransform::OnLateFrame() {
  if (target) {
    UpdatePosition();
  } else if (destroyWithTarget) {
    GetScene().Destroy(GetEntity());
  }
}

// An exponential approach; the back-off along the target's forward axis
// applies to every axis, also those whose goal stays at our own coordinate.
void FollowTransform::UpdatePosition() {
  Entity& self = GetEntity();
  const Entity& followed = *target;
  const Vec3 position = self.Position();
  const Vec3 forward = followed.Forward();
  targetPosition = position;
  const Vec3 followedPosition = followed.Position();
  // A nonzero moveAxis is a factor, not just a switch: 0.5 with a target at 10 and an offset of 1
  // gives a goal of 6.
  for (int a = 0; a < 3; ++a)
    if (moveAxis[a] != 0) targetPosition[a] = followedPosition[a] * moveAxis[a] + moveOffset[a];
  // Speed 5 with a frame of 0.02 s closes a tenth of the gap; the limit of 1 stops a long frame
  // from overshooting.
  const float k = std::clamp(moveSpeed * GetEngine().time.deltaTime, 0.0f, 1.0f);
  self.SetPosition(position + (targetPosition - forward * moveDistance - position) * k);
  if (followRotation) self.SetRotation(LookRotation(-forward));
}

}  // namespace tg
