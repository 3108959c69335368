/*
 * OnStarted finds the light and schedules Animate by its message name, so the string there must
 * match the one registered in Describe. Each Animate call ends a flash that is still running
 * before it starts its own.
 */
#include "presentation/AnimateLight.h"

#include "platform/scene/Entity.h"
#include "platform/tween/TweenSystem.h"

namespace tg {

void AnimateLight::Describe(TypeBuilder<AnimateLight>& t) {
  t.Name("AnimateLight")
      .Field("intesity", &AnimateLight::intesity)
      .Field("interval", &AnimateLight::interval)
      .Field("duration", &AnimateLight::duration)
      .Field("loops", &AnimateLight::loops)
      .Field("ease", &AnimateLight::ease)
      .State("thisLight", &AnimateLight::thisLight)
      .State("restIntensity", &AnimateLight::restIntensity)
      .Message("Animate", &AnimateLight::Animate);
}

void AnimateLight::OnStarted() {
  thisLight = &GetEntity().RequireComponent<Light>();
  InvokeRepeating("Animate", interval, interval);
}

void AnimateLight::Animate() {
  Light* light = &*thisLight;
  TweenManager& tweens = Tweens(*this);
  // A flash stopped midway leaves a passing value on the light, which the next flash would take as
  // its resting one. With a rest of 1 and a stop at 3, restoring first keeps the rest at 1.
  if (tweens.IsTweening(light)) {
    tweens.Kill(light, false);
    light->intensity = restIntensity;
  }
  restIntensity = light->intensity;
  tweens.Play(Tween::Float([light] { return light->intensity; }, [light](float v) { light->intensity = v; })
                         .From(intesity)
                         .Over(duration)
                         .Ease(ease)
                         .Loops(loops, LoopType::Yoyo)
                         .Target(*light));
}

}  // namespace tg
