// TextLayout: styled text laid out in a rectangle, as quads to draw.
//
// Labels hand it their spans (rich text from the parser, or one plain
// span); it breaks lines at "\n" and, with word wrap, at the last space that
// keeps a line inside the rectangle (a single word wider than the rectangle
// overflows), then aligns the lines and places each glyph of DejaVu Sans
// (bold spans: DejaVu Sans Bold) and each inline sprite. Sprites stand one
// font size high on the line, keep their proportions, and are not tinted.
// Coordinates are the rectangle's own (y up). Computed once per change of
// text, size or rectangle and kept by the label.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/TypeInfo.h"
#include "platform/text/RichText.h"
#include "platform/ui/UiRect.h"

namespace tg {

enum class TextAnchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::array names{"TopLeft", "Top",        "TopRight", "Left",       "Center",
                                    "Right",   "BottomLeft", "Bottom",   "BottomRight"};
};

struct TextQuad {
  Vec2 min{0};
  Vec2 max{0};
  Vec4 uv{0, 0, 1, 1};
  const Texture* texture = nullptr;
  std::optional<Color> color;  // the span's own colour; none: the label's
  bool sprite = false;
  bool bold = false;
};

struct TextLayoutDef {
  float fontSize = 36;
  UiRect rect;
  TextAnchor alignment = TextAnchor::Center;
  bool wordWrap = true;
  // The inline sprite of a name, or nullptr (the sprite is then left out).
  std::function<const Sprite*(const std::string&)> findSprite;
};

class TextLayout {
 public:
  static TextLayout Build(const std::vector<RichSpan>& spans, const TextLayoutDef& def);

  const std::vector<TextQuad>& Quads() const { return quads_; }
  size_t LineCount() const { return lineCount_; }
  // Width of the widest line.
  float Width() const { return width_; }

 private:
  std::vector<TextQuad> quads_;
  size_t lineCount_ = 0;
  float width_ = 0;
};

}  // namespace tg
