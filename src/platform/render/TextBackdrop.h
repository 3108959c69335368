// TextBackdrop: an outline and a drop shadow under drawn text, so that white
// text reads on snow and dark text on asphalt.
//
// Both are copies of the text's glyphs drawn before the text itself, all
// copies of all glyphs first, so no outline covers a neighbouring letter:
// the shadow once, moved by its `offset`, then the outline eight times
// around each glyph at `width`. Units are the text's own: canvas pixels for
// UI labels (y up), points for world labels. Each copy takes its own colour
// with the text's alpha multiplied in, so a fading label fades its outline
// too. Inline sprites get neither. A zero width or offset, or a transparent
// colour, draws nothing. In the data, on Label, Text and WorldLabel:
//
//   "outline": {"width": 4, "color": "#000000C0"}
//   "shadow": {"offset": [3, -4], "color": "#00000080"}
#pragma once

#include <array>
#include <cstddef>

#include "platform/core/Math.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

struct TextOutline {
  TG_RECORD(TextOutline)
  float width = 0;
  Color color{0, 0, 0, 1};
};

struct TextShadow {
  TG_RECORD(TextShadow)
  Vec2 offset{0, 0};
  Color color{0, 0, 0, 0.5f};
};

// One copy of the glyphs: where it goes and in what colour.
struct TextCopy {
  Vec2 offset{0};
  Color color{0};
};

class TextBackdrop {
 public:
  // The copies under a text of alpha `alpha`; `unit` scales width and offset
  // into the drawing's units.
  TextBackdrop(const TextOutline& outline, const TextShadow& shadow, float alpha, float unit = 1);

  const TextCopy* begin() const { return copies_.data(); }
  const TextCopy* end() const { return copies_.data() + count_; }
  size_t Count() const { return count_; }

 private:
  std::array<TextCopy, 9> copies_{};
  size_t count_ = 0;
};

}  // namespace tg
