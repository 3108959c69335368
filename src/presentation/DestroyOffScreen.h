// DestroyOffScreen: removes its entity as soon as its renderer leaves the
// view (effects and debris that flew away).
#pragma once

#include "platform/scene/Component.h"

namespace tg {

class DestroyOffScreen : public Component {
  TG_COMPONENT(DestroyOffScreen)

 public:
  void OnBecameInvisible() override;
};

}  // namespace tg
