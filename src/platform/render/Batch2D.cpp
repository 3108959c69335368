#include "platform/render/Batch2D.h"

#include "platform/render/ColorBytes.h"

namespace tg {

void Batch2D::Begin(Vec2 screenSize) {
  screenSize_ = screenSize;
  vertices_.clear();
  commands_.clear();
}

void Batch2D::Push(const std::array<Vec2, 4>& c, Vec4 uv, Color color, const Texture* texture) {
  if (color.w <= 0) return;  // fully transparent: nothing to draw
  if (commands_.empty() || commands_.back().texture != texture)
    commands_.push_back({texture, static_cast<uint32_t>(vertices_.size()), 0});
  const auto rgba = ColorBytes(color);
  const std::array<Vec2, 4> t{Vec2(uv.x, uv.y), Vec2(uv.z, uv.y), Vec2(uv.z, uv.w), Vec2(uv.x, uv.w)};
  for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({c[i], t[i], rgba});
  commands_.back().vertexCount += 6;
}

void Batch2D::DrawQuad(const std::array<Vec2, 4>& corners, Color color, const Texture* texture, Vec4 uv) {
  Push(corners, uv, color, texture);
}

void Batch2D::DrawRect(Vec2 min, Vec2 size, Color color, const Texture* texture, Vec4 uv) {
  Vec2 max = min + size;
  Push({min, Vec2(max.x, min.y), max, Vec2(min.x, max.y)}, uv, color, texture);
}

void Batch2D::DrawSprite(const Sprite& sprite, Vec2 min, Vec2 size, Color color) {
  DrawRect(min, size, color, sprite.texture.get(), sprite.UvRect());
}

Vec2 Batch2D::DrawText(const Font& font, std::string_view utf8, Vec2 baseline, float size, Color color) {
  glyphScratch_.clear();
  Vec2 pen = font.Layout(utf8, size, baseline, glyphScratch_);
  const Texture* atlas = font.Atlas().get();
  for (const GlyphQuad& q : glyphScratch_)
    Push({q.min, Vec2(q.max.x, q.min.y), q.max, Vec2(q.min.x, q.max.y)}, q.uv, color, atlas);
  return pen;
}

}  // namespace tg
