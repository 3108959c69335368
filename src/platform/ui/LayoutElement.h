// LayoutElement: per-element layout settings read by layout groups.
//
// An element with `ignoreLayout` set keeps its own rectangle: the layout
// group of its parent leaves it out of the children it arranges (a badge
// placed by hand over a grid, for instance).
#pragma once

#include "platform/scene/Component.h"

namespace tg {

class LayoutElement : public Component {
  TG_COMPONENT(LayoutElement)

 public:
  bool ignoreLayout = false;
};

}  // namespace tg
