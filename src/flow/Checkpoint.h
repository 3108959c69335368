// Checkpoint: a trigger volume on the track of a level that stops the ride
// and opens the upgrades screen (through Player::CheckpointEnter). It fires
// once per entry of the vehicle's body and can fire again after the vehicle
// has left the volume; the ride resumes through the upgrades screen, not here.
#pragma once

#include "platform/scene/Component.h"

namespace tg {

class Checkpoint : public Component {
  TG_COMPONENT(Checkpoint)

 public:
  // The vehicle is inside the volume and has already been stopped by it.
  bool triggered = false;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace tg
