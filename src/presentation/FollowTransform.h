// FollowTransform: eases a node toward a goal `moveDistance` behind its
// target (the vehicle when none is set), per axis chosen by `moveAxis`,
// after everything else has moved. With `once` it moves a single time when
// started and then removes itself; with `destroyWithTarget` the entity goes
// when the target does, otherwise it just stops.
#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tg {

class FollowTransform : public Component {
  TG_COMPONENT(FollowTransform)

 public:
  Ref<Entity> target;
  Vec3 moveAxis{1, 1, 1};
  Vec3 moveOffset{0};
  float moveSpeed = 0;
  float moveDistance = 1;
  bool destroyWithTarget = false;
  bool once = false;
  bool followRotation = false;

  void OnStarted() override;
  void OnLateFrame() override;

 private:
  void UpdatePosition();

  Vec3 targetPosition{0};
};

}  // namespace tg
