/*
 * Collects quads as vertices and groups neighbours with the same texture into commands. The
 * drawing methods all end in Push, which appends to both lists; DrawText first has the font lay
 * its glyphs out into a scratch list. Begin has to come first in a frame, or the quads of the last
 * one remain.
 */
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
  // Only the last command is compared, which preserves the drawing order: textures A, A, B, A give
  // three commands of 12, 6 and 6 vertices.
  if (commands_.empty() || commands_.back().texture != texture)
    commands_.push_back({texture, static_cast<uint32_t>(vertices_.size()), 0});
  const auto rgba = ColorBytes(color);
  // Same corner order as the positions; the top corners take uv.w because v counts upward.
  const std::array<Vec2, 4> t{Vec2(uv.x, uv.w), Vec2(uv.z, uv.w), Vec2(uv.z, uv.y), Vec2(uv.x, uv.y)};
  // Two triangles that share the diagonal from corner 0 to corner 2.
  for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({c[i], t[i], rgba});
  commands_.back().vertexCount += 6;
}

void Batch2D::DrawQuad(const std::array<Vec2, 4>& corners, Color color, const Texture* texture, Vec4 uv) {
  Push(corners, uv, color, texture);
}

void Batch2D::DrawRect(Vec2 topLeft, Vec2 size, Color color, const Texture* texture, Vec4 uv) {
  Vec2 br = topLeft + size;
  Push({topLeft, Vec2(br.x, topLeft.y), br, Vec2(topLeft.x, br.y)}, uv, color, texture);
}

void Batch2D::DrawSprite(const Sprite& sprite, Vec2 topLeft, Vec2 size, Color color) {
  DrawRect(topLeft, size, color, sprite.texture.get(), sprite.UvRect());
}

Vec2 Batch2D::DrawText(const Font& font, std::string_view utf8, Vec2 baseline, float size, Color color) {
  // Fonts lay out upward; the screen counts y downward from the top. Laying
  // out at the mirrored baseline and mirroring back keeps the baseline put.
  glyphScratch_.clear();
  Vec2 pen = font.Layout(utf8, size, Vec2(baseline.x, -baseline.y), glyphScratch_);
  const Texture* atlas = font.Atlas().get();
  for (const GlyphQuad& q : glyphScratch_) {
    // Negating y swaps top and bottom: a glyph from -90 to -80 covers screen rows 80 to 90.
    Vec2 tl(q.min.x, -q.max.y), br(q.max.x, -q.min.y);
    Push({tl, Vec2(br.x, tl.y), br, Vec2(tl.x, br.y)}, q.uv, color, atlas);
  }
  return {pen.x, -pen.y};
}

}  // namespace tg
