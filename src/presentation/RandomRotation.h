// RandomRotation: a random starting orientation in whole steps of
// `minAngle` degrees about each axis weighted by `rotateAxis` (0 leaves the
// axis alone), so scattered props do not all face the same way.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace tg {

class RandomRotation : public Component {
  TG_COMPONENT(RandomRotation)

 public:
  Vec3 rotateAxis{0};
  Vec3 minAngle{1, 1, 1};

  void OnStarted() override;
};

}  // namespace tg
