// UiPainter: how a graphic puts quads into the frame's 2D batch.
//
// The renderer sets it up for one element at a time (its canvas matrix and
// the alpha of the opacity groups above it); the graphic then describes
// rectangles in its own space (canvas pixels, y up) and the painter carries
// them through the element's rotation, scale and the canvas projection to
// screen pixels.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Batch2D.h"
#include "platform/ui/CanvasProjector.h"

namespace tg {

class UiPainter {
 public:
  UiPainter(Batch2D& batch, const CanvasProjector& projector) : batch_(batch), projector_(projector) {}

  void SetElement(const Mat4& toCanvas, float alpha) {
    toCanvas_ = toCanvas;
    alpha_ = alpha;
  }
  float Alpha() const { return alpha_; }

  // A rectangle of the element's space; uv = (u0, v0, u1, v1), v0 at the
  // rectangle's bottom edge.
  void Quad(Vec2 min, Vec2 max, Color color, const Texture* texture = nullptr, Vec4 uv = {0, 0, 1, 1});

 private:
  Batch2D& batch_;
  const CanvasProjector& projector_;
  Mat4 toCanvas_{1};
  float alpha_ = 1;
};

}  // namespace tg
