/*
 * Chooses a target once at start, then turns the entity toward it after the frame's other updates.
 * Aim supplies the direction for both the smooth turn and LookNow.
 */
#include "presentation/LookAtTarget.h"

#include "flow/GameManager.h"
#include "platform/scene/Engine.h"
#include "presentation/MainCamera.h"
#include "vehicle/Player.h"

namespace tg {

void LookAtTarget::Describe(TypeBuilder<LookAtTarget>& t) {
  t.Name("LookAtTarget")
      .Field("target", &LookAtTarget::target)
      .Field("lookAtCamera", &LookAtTarget::lookAtCamera)
      .Field("lookAxis", &LookAtTarget::lookAxis)
      .Field("lookOffset", &LookAtTarget::lookOffset)
      .Field("lookSpeed", &LookAtTarget::lookSpeed)
      .Field("instant", &LookAtTarget::instant);
}

void LookAtTarget::OnStarted() {
  // The camera replaces even an authored target.
  if (lookAtCamera) target = &RequireMainCamera(*this).GetEntity();
  if (!target) target = &GameManager::instance->player->GetEntity();
}

void LookAtTarget::OnLateFrame() {
  const Entity* followed = target.Get();
  if (!followed) return;
  Entity& self = GetEntity();
  if (instant) {
    self.SetRotation(LookRotation(followed->Position() - self.Position() + lookOffset));
    return;
  }
  // The default speed of 10 allows 20 degrees in a frame of 0.02 s.
  const float maxDegrees = lookSpeed * 100 * GetEngine().time.deltaTime;
  self.SetRotation(RotateTowards(self.Rotation(), Aim(*followed), maxDegrees));
}

// Needs a target already set; lookAxis applies here even when instant is on.
void LookAtTarget::LookNow() { GetEntity().SetRotation(Aim(*target)); }

Quat LookAtTarget::Aim(const Entity& followed) const {
  const Vec3 d = followed.Position() - GetEntity().Position();
  // The offset is added after the weighting, so it can tilt the view along an axis that lookAxis
  // zeroes.
  return LookRotation(d * lookAxis + lookOffset);
}

}  // namespace tg
