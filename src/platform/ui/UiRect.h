// UiRect: an axis-aligned rectangle of the UI, as a corner and a size.
//
// Rectangles of RectTransform live in the element's own units (canvas
// pixels, y up, `position` = the lower-left corner); screen rectangles are
// pixels from the top-left corner, y down, where `position` is the top-left
// corner. Either way `position` is the corner with the smallest coordinates.
#pragma once

#include "platform/core/Math.h"

namespace tg {

struct UiRect {
  Vec2 position{0};
  Vec2 size{0};

  Vec2 Min() const { return position; }
  Vec2 Max() const { return position + size; }
  Vec2 Center() const { return position + size * 0.5f; }
  float Width() const { return size.x; }
  float Height() const { return size.y; }
  // Edges included.
  bool Contains(Vec2 p) const {
    return p.x >= position.x && p.y >= position.y && p.x <= position.x + size.x && p.y <= position.y + size.y;
  }
};

}  // namespace tg
