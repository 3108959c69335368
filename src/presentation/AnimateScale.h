// AnimateScale: a scale pulse on a decoration, in yoyo cycles toward
// (`targetScale`.x, `targetScale`.y, 1). A pulse starts every time the
// entity becomes visible (and once when started with `onStart`); nothing
// stops a second pulse from joining a running one.
#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"
#include "platform/tween/Ease.h"

namespace tg {

class AnimateScale : public Component {
  TG_COMPONENT(AnimateScale)

 public:
  Vec3 initScale{1, 1, 1};
  Vec3 targetScale{1, 1, 1};
  float duration = 1;
  float durationRandom = 0;
  float delay = 0;
  int loops = -1;
  bool from = false;
  bool isRelative = false;
  Ease ease = Ease::OutQuad;
  bool independantUpdate = false;
  bool onStart = false;
  Ref<Component> activateOther;

  void OnCreated() override;
  void OnStarted() override;
  void OnBecameVisible() override;

 private:
  void Pulse();

  Ref<Entity> thisTransform;
};

}  // namespace tg
