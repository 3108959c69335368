/*
 * Works out once, on construction, the offset and colour of each glyph copy to draw beneath a
 * text. The shadow comes first and the outline's ring after it, so drawing in order puts the
 * outline on top; at most 1 + 8 copies fill the array of nine.
 */
#include "platform/render/TextBackdrop.h"

namespace tg {

void TextOutline::Describe(TypeBuilder<TextOutline>& t) {
  t.Name("TextOutline").Field("width", &TextOutline::width).Field("color", &TextOutline::color);
}

void TextShadow::Describe(TypeBuilder<TextShadow>& t) {
  t.Name("TextShadow").Field("offset", &TextShadow::offset).Field("color", &TextShadow::color);
}

TextBackdrop::TextBackdrop(const TextOutline& outline, const TextShadow& shadow, float alpha, float unit) {
  const Color shadowColor(Vec3(shadow.color), shadow.color.w * alpha);
  if (shadowColor.w > 0 && shadow.offset != Vec2(0)) copies_[count_++] = {shadow.offset * unit, shadowColor};
  const Color outlineColor(Vec3(outline.color), outline.color.w * alpha);
  // Leaves a shadow added above in place.
  if (outlineColor.w <= 0 || outline.width <= 0) return;
  // A ring of eight: the sides and the diagonals, at the same distance.
  const float w = outline.width * unit;
  // The factor is the square root of one half: for w = 4, d is about 2.83, and (2.83, 2.83) is
  // again 4 long.
  const float d = w * 0.70710678f;
  for (Vec2 offset : {Vec2(-w, 0), Vec2(w, 0), Vec2(0, -w), Vec2(0, w), Vec2(-d, -d), Vec2(d, -d), Vec2(-d, d),
                      Vec2(d, d)})
    copies_[count_++] = {offset, outlineColor};
}

}  // namespace tg
