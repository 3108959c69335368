// The rule by which checkpoints and the finish line recognise the vehicle:
// a solid collider on the vehicle's layer, 8. Installed items take the same
// layer, and trigger volumes on it (the vehicle's sensors) do not count.
#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Entity.h"

namespace tg {

inline constexpr int kVehicleLayer = 8;

inline bool IsVehicleBody(const Collider& other) {
  return other.GetEntity().Layer() == kVehicleLayer && !other.isTrigger;
}

}  // namespace tg
