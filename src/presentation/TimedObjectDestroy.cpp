/*
 * Schedules DestroyMe after `timeout`, either with a timer that names the message registered in
 * Describe or as the completion of the shrinking tween.
 */
#include "presentation/TimedObjectDestroy.h"

#include "platform/tween/TweenSystem.h"

namespace tg {

void TimedObjectDestroy::Describe(TypeBuilder<TimedObjectDestroy>& t) {
  t.Name("TimedObjectDestroy")
      .Field("timeout", &TimedObjectDestroy::timeout)
      .Field("detachChildren", &TimedObjectDestroy::detachChildren)
      .Field("animateScale", &TimedObjectDestroy::animateScale)
      .Message("DestroyMe", &TimedObjectDestroy::DestroyMe);
}

void TimedObjectDestroy::OnStarted() {
  if (!animateScale) {
    Invoke("DestroyMe", timeout);
    return;
  }
  Tweens(*this).Play(EntityTween::Scale(GetEntity())
                         .To(Vec3(0))
                         .Over(timeout)
                         .Ease(Ease::InCubic)
                         .OnComplete([self = Ref<TimedObjectDestroy>(this)] {
                           // The captured Ref is tested because the component may be gone when the
                           // tween completes.
                           if (self) self->DestroyMe();
                         }));
}

void TimedObjectDestroy::DestroyMe() {
  // Detached first, so the children are out of the hierarchy before its removal is requested.
  if (detachChildren) GetEntity().DetachChildren();
  GetScene().Destroy(GetEntity(), timeout);
}

}  // namespace tg
