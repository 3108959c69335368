// PickupType: what collecting a pickup gives. Authored on each pickup by
// name ("coin") or number.
#pragma once

#include <array>
#include <cstdint>

#include "platform/scene/TypeInfo.h"

namespace tg {

enum class PickupType : int32_t {
  coin = 0,      // 10 coins, flown to the coin counter
  energy = 1,    // energy capacity + 10
  speed = 2,     // collected without effect
  supplies = 3,  // one supply, counted by the game manager
};

template <>
struct EnumNames<PickupType> {
  static constexpr std::array names{"coin", "energy", "speed", "supplies"};
};

}  // namespace tg
