// ItemType: the kind of an installable item. Informative only: what an
// installed item does comes from the behaviour component on its template
// (Weapon, Booster, Tool), never from this value.
#pragma once

#include <array>
#include <cstdint>

#include "platform/scene/TypeInfo.h"

namespace tg {

enum class ItemType : int32_t { Weapon = 0, Booster = 1, Tool = 2 };

template <>
struct EnumNames<ItemType> {
  static constexpr std::array names{"Weapon", "Booster", "Tool"};
};

}  // namespace tg
