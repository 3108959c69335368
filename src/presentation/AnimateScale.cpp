/*
 * An optional starting scale is set first, then Pulse plays a scale tween, called from the start
 * hook or each time the entity becomes visible. When a finite tween completes, it can enable
 * another component. OnCreated has to come first, since both paths use the entity reference it
 * sets.
 */
#include "presentation/AnimateScale.h"

#include "platform/scene/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace tg {

void AnimateScale::Describe(TypeBuilder<AnimateScale>& t) {
  t.Name("AnimateScale")
      .Field("initScale", &AnimateScale::initScale)
      .Field("targetScale", &AnimateScale::targetScale)
      .Field("duration", &AnimateScale::duration)
      .Field("durationRandom", &AnimateScale::durationRandom)
      .Field("delay", &AnimateScale::delay)
      .Field("loops", &AnimateScale::loops)
      .Field("from", &AnimateScale::from)
      .Field("isRelative", &AnimateScale::isRelative)
      .Field("ease", &AnimateScale::ease)
      .Field("independantUpdate", &AnimateScale::independantUpdate)
      .Field("onStart", &AnimateScale::onStart)
      .Field("activateOther", &AnimateScale::activateOther)
      .State("thisTransform", &AnimateScale::thisTransform);
}

void AnimateScale::OnCreated() { thisTransform = &GetEntity(); }

void AnimateScale::OnStarted() {
  const Vec3 d = initScale - Vec3(1);
  // With `from` set, `initScale` is not applied. An `initScale` within 0.00001 of (1, 1, 1) also
  // leaves the entity's own scale untouched.
  if (!from && glm::dot(d, d) >= 1e-10f) thisTransform->SetLocalScale(initScale);
  if (onStart) Pulse();
}

void AnimateScale::OnBecameVisible() { Pulse(); }

void AnimateScale::Pulse() {
  // The z of `targetScale` plays no part: (2, 3, 5) gives (2, 3, 1).
  const Vec3 end(targetScale.x, targetScale.y, 1);
  auto tween = EntityTween::Scale(*thisTransform);
  if (from) {
    tween.From(end);
  } else {
    tween.To(end);
  }
  Tweens(*this).Play(tween.Relative(isRelative)
                         .Over(duration + GetEngine().random.Range(0.0f, durationRandom))
                         .Ease(ease)
                         .Loops(loops, LoopType::Yoyo)
                         .OnComplete([self = Ref<AnimateScale>(this)] {
                           // The Ref is tested because the component may be gone by the time the
                           // tween completes.
                           if (!self) return;
                           if (Component* other = self->activateOther.Get()) other->SetEnabled(true);
                         })
                         .Unscaled(independantUpdate)
                         .Delay(delay));
}

}  // namespace tg
