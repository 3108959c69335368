/*
 * Does the whole placement, on both axes, in the horizontal input pass; the other layout passes
 * are empty overrides. Each pass derives the cell size from the rectangle, overwriting any
 * authored cellSize, and then places the children row by row.
 */
#include "presentation/FlexibleGridLayout.h"

#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/ui/RectTransform.h"

namespace tg {

void FlexibleGridLayout::Describe(TypeBuilder<FlexibleGridLayout>& t) {
  t.Name("FlexibleGridLayout")
      .Base<LayoutGroup>()
      .Field("rows", &FlexibleGridLayout::rows)
      .Field("columns", &FlexibleGridLayout::columns)
      .Field("cellSize", &FlexibleGridLayout::cellSize)
      .Field("spacing", &FlexibleGridLayout::spacing);
}

void FlexibleGridLayout::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  // Without a row or a column there is no cell to place a child in.
  if (rows < 1 || columns < 1) {
    GetEngine().LogError("FlexibleGridLayout on \"" + GetEntity().Path() + "\": rows " + std::to_string(rows) +
                         " and columns " + std::to_string(columns) + " must be 1 or more; nothing laid out");
    return;
  }
  const Vec2 size = Rect().Size();
  const float cols = static_cast<float>(columns);
  const float rws = static_cast<float>(rows);
  const float left = static_cast<float>(padding.left);
  const float top = static_cast<float>(padding.top);
  // With width 400, four columns, spacing 10 and padding 10 on both sides, a cell is 100 - 5 - 2.5
  // - 2.5 = 90 wide.
  cellSize.x = size.x / cols - 2 * spacing.x / cols - left / cols - static_cast<float>(padding.right) / cols;
  cellSize.y = size.y / rws - 2 * spacing.y / rws - top / rws - static_cast<float>(padding.bottom) / rws;
  const auto& children = RectChildren();
  for (size_t i = 0; i < children.size(); ++i) {
    // Quotient and remainder give the cell: with three columns, child 4 lands in row 1, column 1,
    // counted from zero.
    const float row = static_cast<float>(static_cast<int>(i) / columns);
    const float column = static_cast<float>(static_cast<int>(i) % columns);
    SetChildAlongAxis(*children[i], 0, cellSize.x * column + spacing.x * column + left, cellSize.x);
    SetChildAlongAxis(*children[i], 1, cellSize.y * row + spacing.y * row + top, cellSize.y);
  }
}

}  // namespace tg
