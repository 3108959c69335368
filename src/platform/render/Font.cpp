#include "platform/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/render/RenderLog.h"

namespace tg {

namespace {

constexpr int kAtlasSize = 1024;  // wide; as tall as the glyphs need
constexpr float kBakeSize = 48;  // pixels per em in the atlas

struct Range {
  uint32_t first, last;
};
// Latin-1 plus the punctuation game texts use (dashes, quotes, bullet, ellipsis).
constexpr Range kRanges[] = {{32, 126}, {160, 255}, {0x2013, 0x2014}, {0x2018, 0x201D},
                             {0x2022, 0x2022}, {0x2026, 0x2026}};

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, std::string n) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    RenderLog("font '" + path + "' not found");
    return nullptr;
  }
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  // The empty test comes first because the offset lookup already reads the data. The font info
  // keeps pointing into ttf, so that buffer has to live until packing ends.
  if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    RenderLog("font '" + path + "' is not a TrueType font");
    return nullptr;
  }

  auto font = std::make_shared<Font>();
  font->name = n.empty() ? path : std::move(n);
  const float emScale = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  font->ascent_ = ascent * emScale;
  font->descent_ = descent * emScale;
  // Descent is negative here, so subtracting it adds the part below the baseline: 0.9 - (-0.2) + 0
  // gives 1.1 em between lines.
  font->lineGap_ = (ascent - descent + gap) * emScale;

  // Packed into a square, then kept only as tall as the glyphs reach (a
  // power of two, so the smaller mip levels hold what the square's would).
  std::vector<unsigned char> coverage(kAtlasSize * kAtlasSize, 0);
  stbtt_pack_context pack;
  // Stride 0 means tightly packed rows; the padding of 1 keeps neighbouring glyphs from bleeding
  // into each other when filtered.
  stbtt_PackBegin(&pack, coverage.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr);
  std::vector<std::pair<uint32_t, stbtt_packedchar>> packed;
  int usedRows = 1;
  for (const Range& r : kRanges) {
    // Both ends of a range count: 32 to 126 is 95 glyphs.
    int count = static_cast<int>(r.last - r.first + 1);
    std::vector<stbtt_packedchar> chars(count);
    // The point-size macro scales by em rather than by ascent to descent, which matches emScale
    // above and makes dividing by kBakeSize below correct.
    stbtt_PackFontRange(&pack, ttf.data(), 0, STBTT_POINT_SIZE(kBakeSize), static_cast<int>(r.first),
                        count, chars.data());
    for (int i = 0; i < count; ++i) {
      packed.emplace_back(r.first + i, chars[i]);
      usedRows = std::max(usedRows, static_cast<int>(chars[i].y1));
    }
  }
  stbtt_PackEnd(&pack);
  // Smallest power of two that covers the used rows: 300 rows give 512.
  int height = 1;
  while (height < usedRows) height *= 2;

  const float w = kAtlasSize, h = static_cast<float>(height);
  for (const auto& [codepoint, c] : packed) {
    Glyph g;
    g.advance = c.xadvance / kBakeSize;
    g.ink = c.x1 > c.x0 && c.y1 > c.y0;
    // The atlas is stored bottom row first, and y grows upward.
    g.min = Vec2(c.xoff, -c.yoff2) / kBakeSize;
    g.max = Vec2(c.xoff2, -c.yoff) / kBakeSize;
    // Packed rows count from the top, so v is flipped and the lower edge y1 becomes v0. With h =
    // 512, rows 0 to 64 map to v 0.875 to 1.
    g.uv = Vec4(c.x0 / w, 1.0f - c.y1 / h, c.x1 / w, 1.0f - c.y0 / h);
    font->glyphs_[codepoint] = g;
  }

  // Copies the used rows in reverse order, which is what the flipped v coordinates above rely on.
  std::vector<uint8_t> alpha(static_cast<size_t>(kAtlasSize) * height);
  for (int y = 0; y < height; ++y)
    std::copy_n(&coverage[static_cast<size_t>(y) * kAtlasSize], kAtlasSize,
                &alpha[static_cast<size_t>(height - 1 - y) * kAtlasSize]);
  font->atlas_ = std::make_shared<Texture>(kAtlasSize, height, font->name + " atlas", PixelFormat::WhiteAlpha8);
  font->atlas_->repeat = false;
  font->atlas_->SetPixels(std::move(alpha));

  auto q = font->glyphs_.find('?');
  // Without a "?" in the table, missing_ keeps its defaults: no ink and no advance.
  if (q != font->glyphs_.end()) font->missing_ = q->second;
  return font;
}

std::shared_ptr<Font> Font::Default(bool bold) {
  // Kept for the whole run (fonts hold Object-derived textures; see MeshPrimitives::Shared).
  static auto* regular = new std::shared_ptr<Font>();
  static auto* heavy = new std::shared_ptr<Font>();
  std::shared_ptr<Font>& slot = bold ? *heavy : *regular;
  // A failed load leaves the slot null, so the next call tries again.
  if (!slot) {
    slot = Load(bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                     : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                bold ? "DejaVuSans-Bold" : "DejaVuSans");
  }
  return slot;
}

const Font::Glyph& Font::Find(uint32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  return it != glyphs_.end() ? it->second : missing_;
}

float Font::Advance(uint32_t codepoint, float size) const { return Find(codepoint).advance * size; }

float Font::Measure(std::string_view utf8, float size) const {
  float widest = 0, line = 0;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = NextCodepoint(utf8, i);
    if (cp == '\n') {
      widest = std::max(widest, line);
      line = 0;
      continue;
    }
    line += Advance(cp, size);
  }
  // The last line has no newline to close it, so it is compared here.
  return std::max(widest, line);
}

bool Font::GlyphAt(uint32_t codepoint, float size, Vec2 pen, GlyphQuad& out) const {
  const Glyph& g = Find(codepoint);
  if (!g.ink) return false;
  out.min = pen + g.min * size;
  out.max = pen + g.max * size;
  out.uv = g.uv;
  return true;
}

// Quads are appended, so out keeps what it held. Characters without ink add no quad but still move
// the pen.
Vec2 Font::Layout(std::string_view utf8, float size, Vec2 pen, std::vector<GlyphQuad>& out) const {
  const float lineStart = pen.x;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = NextCodepoint(utf8, i);
    if (cp == '\n') {
      pen = Vec2(lineStart, pen.y - LineHeight(size));
      continue;
    }
    GlyphQuad q;
    if (GlyphAt(cp, size, pen, q)) out.push_back(q);
    pen.x += Advance(cp, size);
  }
  return pen;
}

// Needs i < s.size(). A bad lead byte, a cut-off sequence or a wrong continuation byte consumes
// just one byte, so decoding picks up again at the next byte and loops over the text always end.
uint32_t Font::NextCodepoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask strips the length bits of the lead byte. For C3 A9, extra is 1, C3 & 1F is 3, and 3
  // << 6 | 29 gives E9.
  uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = byte(i + k);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += extra + 1;
  return cp;
}

}  // namespace tg
