/*
 * The start, visibility and trigger hooks all lead to StartAnimation, where `activated` lets a
 * single run through. That run is one tween, whose step and completion callbacks come back to this
 * component for the sounds, the spawning and the enabling of another component. OnCreated has to
 * run before the rest, since it sets the entity reference they use.
 */
#include "presentation/AnimatePosition.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "vehicle/Player.h"

namespace tg {

void AnimatePosition::Describe(TypeBuilder<AnimatePosition>& t) {
  t.Name("AnimatePosition")
      .Field("initOffset", &AnimatePosition::initOffset)
      .Field("targetPos", &AnimatePosition::targetPos)
      .Field("randomDir", &AnimatePosition::randomDir)
      .Field("duration", &AnimatePosition::duration)
      .Field("durationRandom", &AnimatePosition::durationRandom)
      .Field("delay", &AnimatePosition::delay)
      .Field("delayRandom", &AnimatePosition::delayRandom)
      .Field("loops", &AnimatePosition::loops)
      .Field("loopType", &AnimatePosition::loopType)
      .Field("from", &AnimatePosition::from)
      .Field("isRelative", &AnimatePosition::isRelative)
      .Field("ease", &AnimatePosition::ease)
      .Field("independantUpdate", &AnimatePosition::independantUpdate)
      .Field("onTrigger", &AnimatePosition::onTrigger)
      .Field("onVisible", &AnimatePosition::onVisible)
      .Field("activateOther", &AnimatePosition::activateOther)
      .Field("soundOnStart", &AnimatePosition::soundOnStart)
      .Field("soundOnComplete", &AnimatePosition::soundOnComplete)
      .Field("soundOnStep", &AnimatePosition::soundOnStep)
      .Field("spawnOnStep", &AnimatePosition::spawnOnStep)
      .State("thisTransform", &AnimatePosition::thisTransform)
      .State("activated", &AnimatePosition::activated)
      .State("step", &AnimatePosition::step);
}

void AnimatePosition::OnCreated() { thisTransform = &GetEntity(); }

// The offset comes after the tween is made: a to-tween reads its start when
// it begins, so it starts from the offset position.
void AnimatePosition::OnStarted() {
  if (!onTrigger && !onVisible) StartAnimation();
  // The squared length is compared, so an offset shorter than 0.00001 counts as none.
  if (glm::dot(initOffset, initOffset) >= 1e-10f) thisTransform->Translate(initOffset);
}

void AnimatePosition::OnBecameVisible() {
  if (onVisible) StartAnimation();
}

void AnimatePosition::OnTriggerEnter(Collider& other) {
  if (onTrigger && other.GetEntity().Layer() == Player::kVehicleLayer) StartAnimation();
}

void AnimatePosition::StartAnimation() {
  // A call while disabled returns before `activated` is set, so it does not use up the single
  // start.
  if (!Enabled() || activated) return;
  activated = true;
  Random& random = GetEngine().random;
  // Only x is mirrored, and in the field itself, which the single start keeps from being flipped
  // again. The random number is drawn only with `randomDir` set, so that flag also shifts the
  // numbers drawn below.
  if (randomDir && random.Range(-1, 1) < 0) targetPos.x = -targetPos.x;
  auto tween = EntityTween::LocalPosition(*thisTransform);
  if (from) {
    tween.From(targetPos);
  } else {
    tween.To(targetPos);
  }
  // The random parts are drawn once for the whole run: a `duration` of 1 with a `durationRandom`
  // of 0.5 gives a cycle length between 1 and 1.5, the same for every loop. The step and
  // completion callbacks hold a plain `this`, so the AliveWhile test, a Ref that tells whether the
  // component still exists, has to stay with them.
  Tweens(*this).Play(tween.Relative(isRelative)
                         .Over(duration + random.Range(0.0f, durationRandom))
                         .Ease(ease)
                         .Loops(loops, loopType)
                         .Unscaled(independantUpdate)
                         .OnStepComplete([this] { StepComplete(); })
                         .OnComplete([this] { Complete(); })
                         .AliveWhile([self = Ref<AnimatePosition>(this)] { return static_cast<bool>(self); })
                         .Delay(delay + random.Range(0.0f, delayRandom)));
  Play(soundOnStart);
}

// Starting from 1 the counter reaches 0 at the end of cycles 2, 4, 6...: with
// yoyo, each time the entity is back where it began.
void AnimatePosition::StepComplete() {
  Play(soundOnStep);
  if (spawnOnStep && step == 0) {
    GetScene().Clone(spawnOnStep, thisTransform->Position(), kIdentity);
    // The decrement below turns this 2 into 1, the starting value, so the pattern repeats: 1
    // passes, 0 spawns, 1 passes, 0 spawns.
    step = 2;
  }
  --step;
}

void AnimatePosition::Complete() {
  if (Component* other = activateOther.Get()) other->SetEnabled(true);
  Play(soundOnComplete);
}

void AnimatePosition::Play(const std::shared_ptr<AudioClip>& clip) {
  // The audio source is required only when there is a clip, so a silent decoration needs none.
  if (clip) GetEntity().RequireComponent<AudioSource>().PlayOneShot(clip);
}

}  // namespace tg
