/*
 * Maps canvas points to screen pixels, through the camera if one is set, otherwise by scale and
 * offset alone.
 */
#include "platform/ui/CanvasProjector.h"

namespace tg {

Vec2 CanvasProjector::ToScreen(Vec3 p) const {
  if (camera) {
    Vec3 world = Vec3(canvasToWorld * Vec4(p, 1));
    Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // On a 540 x 960 screen at scale 0.5, (100, 200) lands at (320, 380).
  return screenSize * 0.5f + Vec2(p.x, -p.y) * scaleFactor;
}

std::array<Vec2, 4> CanvasProjector::RectCorners(const Mat4& toCanvas, const UiRect& rect) const {
  Vec2 lo = rect.Min(), hi = rect.Max();
  const std::array<Vec2, 4> local{Vec2(lo.x, hi.y), Vec2(hi.x, hi.y), Vec2(hi.x, lo.y), Vec2(lo.x, lo.y)};
  std::array<Vec2, 4> out{};
  for (int i = 0; i < 4; ++i) out[i] = ToScreen(Vec3(toCanvas * Vec4(local[i], 0, 1)));
  return out;
}

}  // namespace tg
