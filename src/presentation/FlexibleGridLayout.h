// FlexibleGridLayout: a UI layout group that arranges its children in
// `rows` x `columns` cells that grow or shrink with the rectangle. The cell
// size is recomputed by every horizontal input step; the spacing is taken
// off twice whatever the number of cells, so the grid fills the rectangle
// exactly only with three columns (or rows). Children beyond rows x columns
// continue on further rows below the rectangle. With no rows or no columns
// the pass is logged and places nothing.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace tg {

class FlexibleGridLayout : public LayoutGroup {
  TG_COMPONENT(FlexibleGridLayout)

 public:
  int rows = 0;
  int columns = 0;
  Vec2 cellSize{0, 0};
  Vec2 spacing{0, 0};

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override {}
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override {}
};

}  // namespace tg
