/*
 * Starts one rotation tween per component from whichever permitted event comes first. OnStarted
 * prepares the target and direction, the visibility and trigger hooks filter their events, and all
 * of them lead to StartRotation, where isActive blocks a second start.
 */
#include "presentation/RotateAround.h"

#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "vehicle/Player.h"

namespace tg {

void RotateAround::Describe(TypeBuilder<RotateAround>& t) {
  t.Name("RotateAround")
      .Field("rotateTarget", &RotateAround::rotateTarget)
      .Field("initRotation", &RotateAround::initRotation)
      .Field("rotateAxis", &RotateAround::rotateAxis)
      .Field("randomDir", &RotateAround::randomDir)
      .Field("rotateDuration", &RotateAround::rotateDuration)
      .Field("durationRandom", &RotateAround::durationRandom)
      .Field("rotateDegrees", &RotateAround::rotateDegrees)
      .Field("isRelative", &RotateAround::isRelative)
      .Field("ease", &RotateAround::ease)
      .Field("loops", &RotateAround::loops)
      .Field("loopType", &RotateAround::loopType)
      .Field("onTrigger", &RotateAround::onTrigger)
      .Field("onVisible", &RotateAround::onVisible)
      .State("isActive", &RotateAround::isActive)
      .State("dir", &RotateAround::dir);
}

// `initRotation` always turns the own node, even when another node rotates.
void RotateAround::OnStarted() {
  if (!rotateTarget) rotateTarget = &GetEntity();
  // Must precede StartRotation, which builds the sign into the tween's end value.
  if (randomDir) dir = GetEngine().random.Range(0, 2) == 0 ? -1.0f : 1.0f;
  if (!onTrigger && !onVisible) StartRotation();
  if (initRotation != Vec3(0)) GetEntity().SetEulerAngles(GetEntity().EulerAngles() + initRotation);
}

void RotateAround::OnBecameVisible() {
  if (onVisible) StartRotation();
}

void RotateAround::OnTriggerEnter(Collider& other) {
  // Only colliders on the vehicle layer count; others passing through the volume are ignored.
  if (onTrigger && other.GetEntity().Layer() == Player::kVehicleLayer) StartRotation();
}

void RotateAround::StartRotation() {
  // Visibility and trigger events can repeat, and without this each would add another tween. The
  // flag is never cleared here, so a finished tween is not started again.
  if (isActive) return;
  // With the default axis and 360 degrees, a dir of -1 gives an end value of (0, 0, -360). A
  // duration of 3 with durationRandom 1 takes between 3 and 4 seconds, so neighbouring copies
  // drift out of step.
  Tweens(*this).Play(EntityTween::LocalRotation(*rotateTarget)
                         .To(rotateAxis * rotateDegrees * dir)
                         .FullTurn()
                         .Relative(isRelative)
                         .Over(rotateDuration + GetEngine().random.Range(0.0f, durationRandom))
                         .Ease(ease)
                         .Loops(loops, loopType));
  isActive = true;
}

}  // namespace tg
