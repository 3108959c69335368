// TargetType: how a weapon decides whether an enemy that comes into its
// detection sphere replaces the one it already holds. Authored on each
// weapon's template by name ("closest") or number.
#pragma once

#include <array>

#include "platform/scene/TypeInfo.h"

namespace tg {

enum class TargetType {
  closest = 0,    // switch to an enemy strictly nearer than the held one
  farthest = 1,   // switch to an enemy strictly farther away
  strongest = 2,  // switch to an enemy with strictly more health
  latest = 3,     // keep the first enemy acquired until it is lost
};

template <>
struct EnumNames<TargetType> {
  static constexpr std::array names{"closest", "farthest", "strongest", "latest"};
};

}  // namespace tg
