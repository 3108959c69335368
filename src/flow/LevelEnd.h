// LevelEnd: the finish line of a level, a trigger volume that completes the
// level when the vehicle's body crosses it. It also plays a small
// celebration: the figures under its child "People" bounce, its child "FX"
// is switched on, and the camera rig glides to its child "camera anchor"
// (optional; without it the rig loses its targets). It fires once; a new
// level clone brings a new finish line.
#pragma once

#include "platform/scene/Component.h"

namespace tg {

class LevelEnd : public Component {
  TG_COMPONENT(LevelEnd)

 public:
  bool triggered = false;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tg
