#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

namespace tg {

void Image::Describe(TypeBuilder<Image>& t) {
  t.Name("Image")
      .Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("imageType", &Image::imageType)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount_)
      .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
      .Field("preserveAspect", &Image::preserveAspect);
}

namespace {
// Canvas pixels per world unit that sprite densities are measured against.
constexpr float kReferencePixelsPerUnit = 100;
// More tiles than this draw the sprite stretched instead (a tiny tile size
// from bad data must not flood the frame).
constexpr int kMaxTiles = 4096;

// The largest rectangle of the proportions of `size` inside `r`, centred.
UiRect FitInside(const UiRect& r, Vec2 size) {
  if (size.x <= 0 || size.y <= 0 || r.Width() <= 0 || r.Height() <= 0) return r;
  const float scale = std::min(r.Width() / size.x, r.Height() / size.y);
  const Vec2 fitted = size * scale;
  return UiRect{r.Center() - fitted * 0.5f, fitted};
}
}  // namespace

Vec2 Image::TileSize() const {
  if (!sprite) return Vec2(0);
  float density = sprite->pixelsPerUnit / kReferencePixelsPerUnit * pixelsPerUnitMultiplier;
  return density > 0 ? sprite->rectSize / density : Vec2(0);
}

void Image::Paint(UiPainter& painter) const {
  UiRect r = Rect().Rect();
  const Texture* texture = sprite ? sprite->texture.get() : nullptr;
  Vec4 uv = sprite ? sprite->UvRect() : Vec4(0, 0, 1, 1);
  switch (imageType) {
    case ImageType::Simple:
      if (preserveAspect && sprite) r = FitInside(r, sprite->rectSize);
      painter.Quad(r.Min(), r.Max(), color, texture, uv);
      break;
    case ImageType::Tiled:
      PaintTiled(painter, r.Min(), r.Max(), texture, uv);
      break;
    case ImageType::Filled:
      PaintFilled(painter, r.Min(), r.Max(), texture, uv);
      break;
  }
}

void Image::PaintTiled(UiPainter& painter, Vec2 min, Vec2 max, const Texture* texture, Vec4 uv) const {
  Vec2 tile = TileSize();
  Vec2 size = max - min;
  if (tile.x <= 0 || tile.y <= 0 || size.x <= 0 || size.y <= 0) {
    painter.Quad(min, max, color, texture, uv);
    return;
  }
  int nx = static_cast<int>(std::ceil(size.x / tile.x)), ny = static_cast<int>(std::ceil(size.y / tile.y));
  if (static_cast<long long>(nx) * ny > kMaxTiles) {
    painter.Quad(min, max, color, texture, uv);
    return;
  }
  // Tiles start at the lower-left corner; the last row and column are cut,
  // with their texture coordinates cut to match.
  for (int y = 0; y < ny; ++y)
    for (int x = 0; x < nx; ++x) {
      Vec2 lo = min + tile * Vec2(x, y);
      Vec2 hi = glm::min(lo + tile, max);
      Vec2 part = (hi - lo) / tile;
      Vec4 tuv{uv.x, uv.y, uv.x + (uv.z - uv.x) * part.x, uv.y + (uv.w - uv.y) * part.y};
      painter.Quad(lo, hi, color, texture, tuv);
    }
}

void Image::PaintFilled(UiPainter& painter, Vec2 min, Vec2 max, const Texture* texture, Vec4 uv) const {
  float amount = FillAmount();
  if (amount <= 0) return;
  const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
  const float length = (max[axis] - min[axis]) * amount;
  // uv holds (u0, v0, u1, v1): index axis is the low end, axis + 2 the high end.
  const float uvLength = (uv[axis + 2] - uv[axis]) * amount;
  if (fillOrigin == 1) {
    min[axis] = max[axis] - length;
    uv[axis] = uv[axis + 2] - uvLength;
  } else {
    max[axis] = min[axis] + length;
    uv[axis + 2] = uv[axis] + uvLength;
  }
  painter.Quad(min, max, color, texture, uv);
}

}  // namespace tg
