// AnimateLight: repeated flashes of the entity's light. Every `interval`
// seconds (the first after one interval) `Animate` jumps the intensity to
// `intesity` and eases it back to what the light has at that moment, over
// `loops` yoyo cycles of `duration`. A flash still running when the next
// one is due is stopped and the light put back to the intensity that flash
// returns to, so even endless flashes never pile up or drift.
#pragma once

#include "platform/core/Ref.h"
#include "platform/render/Light.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"

namespace tg {

class AnimateLight : public Component {
  TG_COMPONENT(AnimateLight)

 public:
  float intesity = 1;
  float interval = 1;
  float duration = 1;
  int loops = -1;
  Ease ease = Ease::InOutBounce;

  void OnStarted() override;
  void Animate();

 private:
  Ref<Light> thisLight;
  float restIntensity = 0;  // what the running flash eases back to
};

}  // namespace tg
