/*
 * Converts a sprite's pixel rectangle into texture coordinates and into a box in local units
 * placed around the pivot.
 */
#include "platform/render/Sprite.h"

namespace tg {

Sprite::Sprite(std::shared_ptr<Texture> t, std::string n) : name(std::move(n)), texture(std::move(t)) {
  if (texture) rectSize = Vec2(texture->Width(), texture->Height());
}

Vec4 Sprite::UvRect() const {
  if (!texture) return {0, 0, 1, 1};
  Vec2 size(texture->Width(), texture->Height());
  // A 64 x 64 rectangle at (64, 0) in a 256 x 128 texture gives (0.25, 0, 0.5, 0.5).
  Vec2 lo = rectPosition / size, hi = (rectPosition + rectSize) / size;
  return {lo.x, lo.y, hi.x, hi.y};
}

Vec2 Sprite::UnitSize() const {
  return pixelsPerUnit > 0 ? rectSize / pixelsPerUnit : Vec2(0);
}

Bounds Sprite::LocalBounds() const {
  Vec2 size = UnitSize();
  // At 200 x 100 pixels, 100 per unit and a centred pivot, the box runs from (-1, -0.5) to (1,
  // 0.5).
  Vec2 lo = -pivot * size;
  Bounds b;
  b.SetMinMax(Vec3(lo, 0), Vec3(lo + size, 0));
  return b;
}

}  // namespace tg
