// LookAtTarget: turns a node toward its target (the main camera with
// `lookAtCamera`, else the vehicle when none is set) at `lookSpeed` x 100
// degrees per second, flattening the axes `lookAxis` zeroes; `instant`
// snaps every frame and ignores `lookAxis`. LookNow() snaps once.
#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tg {

class LookAtTarget : public Component {
  TG_COMPONENT(LookAtTarget)

 public:
  Ref<Entity> target;
  bool lookAtCamera = false;
  Vec3 lookAxis{1, 1, 1};
  Vec3 lookOffset{0};
  float lookSpeed = 10;
  bool instant = false;

  void OnStarted() override;
  void OnLateFrame() override;
  void LookNow();

 private:
  // The look rotation of the smooth mode: along the flattened direction.
  Quat Aim(const Entity& followed) const;
};

}  // namespace tg
