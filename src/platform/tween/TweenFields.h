// Names of the tween enums in scene data, so that components can declare
// authored fields of type Ease and LoopType (`t.Field("ease", &AnimateScale::ease)`
// reads "OutBack" or the number).
#pragma once

#include "platform/scene/TypeInfo.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TimedTween.h"

namespace tg {

template <>
struct EnumNames<Ease> {
  static constexpr std::array names = kEaseNames;
};

template <>
struct EnumNames<LoopType> {
  static constexpr std::array names = kLoopTypeNames;
};

}  // namespace tg
