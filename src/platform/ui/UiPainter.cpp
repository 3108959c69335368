/*
 * Fades each quad by the element's alpha, drops invisible or empty ones and batches the rest as
 * projected corners.
 */
#include "platform/ui/UiPainter.h"

namespace tg {

void UiPainter::Quad(Vec2 min, Vec2 max, Color color, const Texture* texture, Vec4 uv) {
  color.w *= alpha_;
  if (color.w <= 0 || max.x <= min.x || max.y <= min.y) return;
  batch_.DrawQuad(projector_.RectCorners(toCanvas_, UiRect{min, max - min}), color, texture, uv);
}

}  // namespace tg
