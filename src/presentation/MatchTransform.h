// MatchTransform: copies the placement of `target` every frame, shifted by
// `offset` in the target's rotated frame (its scale does not enter).
#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tg {

class MatchTransform : public Component {
  TG_COMPONENT(MatchTransform)

 public:
  Ref<Entity> target;
  Vec3 offset{0};

  void OnFrame() override;
};

}  // namespace tg
