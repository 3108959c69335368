/*
 * Lays out styled text in three passes: MakeAtoms flattens the spans into measured characters and
 * sprites, BreakLines cuts the atoms into index ranges, and Build walks those ranges from the top
 * line down, placing quads. Atoms point into the caller's spans, which must stay alive until Build
 * returns. The finished quads copy the span colour but hold textures by raw pointer, without
 * owning them.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cstdint>

#include "platform/render/Font.h"

namespace tg {

namespace {

struct Atom {
  uint32_t codepoint = 0;
  const RichSpan* span = nullptr;
  const Font* font = nullptr;
  const Sprite* sprite = nullptr;
  float advance = 0;
  bool space = false;
  bool newline = false;
};

struct Line {
  size_t begin, end;  // atoms [begin, end)
  float width;        // without trailing spaces
};

// The atoms of the spans: one per character or sprite, with its advance.
std::vector<Atom> MakeAtoms(const std::vector<RichSpan>& spans, const TextLayoutDef& def, const Font* regular,
                            const Font* bold) {
  std::vector<Atom> atoms;
  for (const RichSpan& span : spans) {
    const Font* font = span.bold && bold ? bold : regular;
    if (span.IsSprite()) {
      const Sprite* s = def.findSprite ? def.findSprite(span.sprite) : nullptr;
      // A name without a sprite leaves no atom, so the line closes up with no gap.
      if (!s) continue;
      // A 64 by 32 sprite at font size 36 has aspect 2 and advances 72. One without height counts
      // as square.
      float aspect = s->rectSize.y > 0 ? s->rectSize.x / s->rectSize.y : 1;
      atoms.push_back({0, &span, font, s, def.fontSize * aspect, false, false});
      continue;
    }
    for (size_t i = 0; i < span.text.size();) {
      // NextCodepoint moves i past the bytes it reads, so the loop has no step of its own.
      uint32_t cp = Font::NextCodepoint(span.text, i);
      Atom a{cp, &span, font, nullptr, 0, cp == ' ' || cp == '\t', cp == '\n'};
      if (!a.newline && font) a.advance = font->Advance(cp, def.fontSize);
      atoms.push_back(a);
    }
  }
  return atoms;
}

// Trailing spaces are left out of the width, otherwise centred and right-aligned lines would sit
// too far left.
float WidthOf(const std::vector<Atom>& atoms, size_t begin, size_t end) {
  while (end > begin && atoms[end - 1].space) --end;
  float w = 0;
  for (size_t i = begin; i < end; ++i) w += atoms[i].advance;
  return w;
}

// Greedy breaking in one pass. With width 100 and 20 per atom, "aaa bbb" reaches exactly 100 at
// the first b, which still fits; the second b would make 120, so the line ends at the space with
// width 60 and the next one starts at the first b.
std::vector<Line> BreakLines(const std::vector<Atom>& atoms, const TextLayoutDef& def) {
  std::vector<Line> lines;
  const bool wrap = def.wordWrap && def.rect.Width() > 0;
  size_t start = 0;
  size_t lastSpace = SIZE_MAX;
  float x = 0;
  for (size_t i = 0; i < atoms.size(); ++i) {
    const Atom& a = atoms[i];
    if (a.newline) {
      lines.push_back({start, i, WidthOf(atoms, start, i)});
      start = i + 1;
      lastSpace = SIZE_MAX;
      x = 0;
      continue;
    }
    // Spaces never force a break; they may hang over the edge. With no space since the line began,
    // the word runs on and overflows.
    if (wrap && !a.space && x + a.advance > def.rect.Width() && lastSpace != SIZE_MAX) {
      size_t breakAt = lastSpace;
      lines.push_back({start, breakAt, WidthOf(atoms, start, breakAt)});
      start = breakAt + 1;
      lastSpace = SIZE_MAX;
      x = 0;
      // Atoms between the break and i already belong to the new line, so their advances are summed
      // again.
      for (size_t k = start; k < i; ++k) x += atoms[k].advance;
    }
    if (a.space) lastSpace = i;
    x += a.advance;
  }
  // The last line is added even when empty, so there is at least one line and the size() - 1 in
  // Build cannot wrap around.
  lines.push_back({start, atoms.size(), WidthOf(atoms, start, atoms.size())});
  return lines;
}

// Column and Row rely on TextAnchor being declared row by row, three to a row: Right is 5, giving
// column 2 and row 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 top, 1 middle, 2 bottom

}  // namespace

TextLayout TextLayout::Build(const std::vector<RichSpan>& spans, const TextLayoutDef& def) {
  TextLayout out;
  const Font* regular = Font::Default(false).get();
  const Font* bold = Font::Default(true).get();
  // Either font can stand in for the other. With neither, the metrics below are estimates from the
  // font size, and only sprites produce quads.
  if (!regular) regular = bold;
  std::vector<Atom> atoms = MakeAtoms(spans, def, regular, bold);
  std::vector<Line> lines = BreakLines(atoms, def);
  out.lineCount_ = lines.size();

  const float size = def.fontSize;
  const float ascent = regular ? regular->Ascent(size) : 0.8f * size;
  const float descent = regular ? regular->Descent(size) : -0.2f * size;
  const float lineHeight = regular ? regular->LineHeight(size) : 1.2f * size;
  // Descent is negative below the baseline, so subtracting it adds height. Without a font, three
  // lines at size 10 give 8 + 2 + 12 * 2 = 34.
  const float blockHeight = ascent - descent + lineHeight * static_cast<float>(lines.size() - 1);
  const UiRect& r = def.rect;
  float top = Row(def.alignment) == 0   ? r.Max().y
              : Row(def.alignment) == 1 ? r.Center().y + blockHeight * 0.5f
                                        : r.Min().y + blockHeight;
  float baseline = top - ascent;

  for (const Line& line : lines) {
    out.width_ = std::max(out.width_, line.width);
    float x = Column(def.alignment) == 0   ? r.Min().x
              : Column(def.alignment) == 1 ? r.Center().x - line.width * 0.5f
                                           : r.Max().x - line.width;
    for (size_t i = line.begin; i < line.end; ++i) {
      const Atom& a = atoms[i];
      if (a.sprite) {
        // The sprite's bottom edge sits half a descent below the baseline.
        Vec2 lo(x, baseline + descent * 0.5f);
        out.quads_.push_back({lo, lo + Vec2(a.advance, size), a.sprite->UvRect(), a.sprite->texture.get(),
                              std::nullopt, true, a.span->bold});
      } else if (a.font) {
        GlyphQuad g;
        if (a.font->GlyphAt(a.codepoint, size, Vec2(x, baseline), g))
          out.quads_.push_back({g.min, g.max, g.uv, a.font->Atlas().get(), a.span->color, false, a.span->bold});
      }
      // The pen moves on even when no quad was added, which is how a glyph without an image keeps
      // its space.
      x += a.advance;
    }
    baseline -= lineHeight;
  }
  return out;
}

}  // namespace tg
