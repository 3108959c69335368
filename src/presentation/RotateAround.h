// RotateAround: continuous or repeated turning of a node (its own, or
// `rotateTarget`) through `rotateDegrees` per cycle about the weighted
// `rotateAxis`, the full way round rather than the shortest. It starts once:
// when started, when first visible (`onVisible`) or when the vehicle enters
// the trigger volume (`onTrigger`); StartRotation() starts it from code.
#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TimedTween.h"

namespace tg {

class RotateAround : public Component {
  TG_COMPONENT(RotateAround)

 public:
  Ref<Entity> rotateTarget;
  Vec3 initRotation{0};
  Vec3 rotateAxis{0, 0, 1};
  bool randomDir = false;
  float rotateDuration = 3;
  float durationRandom = 0;
  float rotateDegrees = 360;
  bool isRelative = false;
  Ease ease = Ease::Linear;
  int loops = -1;
  LoopType loopType = LoopType::Restart;
  bool onTrigger = false;
  bool onVisible = false;

  void OnStarted() override;
  void OnBecameVisible() override;
  void OnTriggerEnter(Collider& other) override;
  void StartRotation();

 private:
  bool isActive = false;
  float dir = 1;
};

}  // namespace tg
