// The rule by which checkpoints and the finish line recognise the vehicle:
// a solid collider on the vehicle's layer. Installed items take the same
// layer, and trigger volumes on it (the vehicle's sensors) do not count.
#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Entity.h"
#include "vehicle/Player.h"

namespace tg {

inline bool IsVehicleBody(const Collider& other) {
  return other.GetEntity().Layer() == Player::kVehicleLayer && !other.isTrigger;
}

}  // namespace tg
