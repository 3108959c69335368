// Fonts rasterised from TrueType files (DejaVu Sans and Sans Bold) into one
// glyph atlas each, for UI labels and world-space labels.
//
// Sizes are the em size in the caller's units (pixels for the UI, world
// units for labels): glyph boxes, advances and line metrics scale with it.
// Layout works without a display; `Atlas()` is an ordinary texture (white,
// coverage in alpha: a WhiteAlpha8 texture) that the renderers sample. Lines are laid out upward:
// y grows upward, the pen starts on the baseline of the first line, and
// "\n" moves it down by one line height. Characters the font lacks draw as
// "?".
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

struct GlyphQuad {
  Vec2 min{0};  // lower-left corner
  Vec2 max{0};  // upper-right corner
  Vec4 uv{0};   // u0, v0, u1, v1 in the atlas
};

class Font : public Resource {
 public:
  // nullptr (and one log line) when the file is missing or not a font.
  static std::shared_ptr<Font> Load(const std::string& path, std::string name = "");
  // DejaVu Sans or DejaVu Sans Bold from the system fonts, loaded once.
  static std::shared_ptr<Font> Default(bool bold = false);

  std::string name;

  float Ascent(float size) const { return ascent_ * size; }
  float Descent(float size) const { return descent_ * size; }  // negative
  float LineHeight(float size) const { return lineGap_ * size; }

  // Horizontal advance of one codepoint.
  float Advance(uint32_t codepoint, float size) const;
  // Width of the widest line of `utf8`.
  float Measure(std::string_view utf8, float size) const;
  // Quads of the glyphs of `utf8` starting at `pen` (baseline); returns the
  // pen after the last character.
  Vec2 Layout(std::string_view utf8, float size, Vec2 pen, std::vector<GlyphQuad>& out) const;
  // The quad of one glyph at `pen`; false for glyphs without ink (space).
  bool GlyphAt(uint32_t codepoint, float size, Vec2 pen, GlyphQuad& out) const;

  const std::shared_ptr<Texture>& Atlas() const { return atlas_; }

  // Next codepoint of UTF-8 text at `i`, advancing `i`; malformed bytes read
  // as U+FFFD.
  static uint32_t NextCodepoint(std::string_view utf8, size_t& i);

 private:
  struct Glyph {
    Vec2 min{0}, max{0};  // box relative to the pen, per unit of size
    Vec4 uv{0};
    float advance = 0;
    bool ink = false;
  };
  const Glyph& Find(uint32_t codepoint) const;

  std::unordered_map<uint32_t, Glyph> glyphs_;
  Glyph missing_;
  float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 1.2f;
  std::shared_ptr<Texture> atlas_;
};

}  // namespace tg
