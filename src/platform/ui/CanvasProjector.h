// CanvasProjector: where a point of a canvas lands on the screen.
//
// Canvas space is the canvas entity's local space: canvas pixels with the
// origin at the canvas centre, y up. With a camera the point goes through
// the canvas's world placement and the camera's projection, so an element
// brought toward the camera (a negative local z) grows as it should; without
// one the canvas is seen straight on and z is ignored. Screen points are
// pixels from the top-left corner, y down.
#pragma once

#include <array>
#include <optional>

#include "platform/core/Math.h"
#include "platform/render/CameraProjection.h"
#include "platform/ui/UiRect.h"

namespace tg {

struct CanvasProjector {
  Vec2 screenSize{1080, 1920};
  float scaleFactor = 1;
  std::optional<CameraProjection> camera;
  Mat4 canvasToWorld{1};  // used with a camera only

  Vec2 ToScreen(Vec3 canvasPoint) const;
  // The screen corners of a rectangle of an element's own space (`toCanvas`
  // takes that space to canvas space): top-left, top-right, bottom-right,
  // bottom-left as drawn.
  std::array<Vec2, 4> RectCorners(const Mat4& toCanvas, const UiRect& rect) const;
};

}  // namespace tg
