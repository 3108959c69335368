/*
 * Checks the default fonts' metrics, the decoding of UTF-8 and the link between laid-out glyphs
 * and the atlas: the uv box of each quad is read back from the texture's pixels to see that it
 * holds ink.
 */
#include "platform/render/Font.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/RenderLog.h"

namespace tg {
namespace {

TEST(Font, DejaVuLoadsWithMetricsThatScaleWithSize) {
  auto regular = Font::Default(false);
  auto bold = Font::Default(true);
  ASSERT_TRUE(regular);
  ASSERT_TRUE(bold);
  // Asking again returns the same font object, not a second load.
  EXPECT_EQ(regular, Font::Default(false));
  EXPECT_GT(regular->Ascent(10), 0);
  // Signed: below the baseline is negative.
  EXPECT_LT(regular->Descent(10), 0);
  EXPECT_NEAR(regular->Measure("Hello", 40), 2 * regular->Measure("Hello", 20), 1e-3f);
  EXPECT_GT(bold->Measure("Hello", 20), regular->Measure("Hello", 20));
  EXPECT_EQ(regular->Measure("", 20), 0);
  // The widest line counts.
  EXPECT_NEAR(regular->Measure("ab\nabcd", 20), regular->Measure("abcd", 20), 1e-4f);
  EXPECT_GT(regular->Atlas()->Width(), 0);
}

// Each glyph's box in the atlas covers its ink, and the atlas is no taller
// than twice what its glyphs reach (it was once a square, four fifths empty).
TEST(Font, GlyphsSampleTheirInkFromAnAtlasAsTallAsTheyNeed) {
  for (bool bold : {false, true}) {
    auto font = Font::Default(bold);
    ASSERT_TRUE(font);
    const Texture& atlas = *font->Atlas();
    EXPECT_EQ(atlas.Format(), PixelFormat::WhiteAlpha8);
    float highest = 0;
    // The last two are multi-byte characters, U+00E9 and U+2026, and each must still give a single
    // quad.
    for (const char* text : {"A", "g", "W", "?", "\xC3\xA9", "\xE2\x80\xA6"}) {
      std::vector<GlyphQuad> quads;
      font->Layout(text, 20, Vec2(0), quads);
      ASSERT_EQ(quads.size(), 1u) << text;
      const Vec4 uv = quads[0].uv;
      // The box is (left, bottom, right, top), so w is the glyph's top edge.
      highest = std::max(highest, uv.w);
      ASSERT_GE(uv.x, 0.0f) << text;
      ASSERT_LE(uv.z, 1.0f) << text;
      float ink = 0;
      // Steps one texel at a time and keeps the strongest alpha found inside the box.
      for (float u = uv.x; u < uv.z; u += 1.0f / atlas.Width())
        for (float v = uv.y; v < uv.w; v += 1.0f / atlas.Height())
          ink = std::max(ink, atlas.GetPixel(int(u * atlas.Width()), int(v * atlas.Height())).w);
      EXPECT_GT(ink, 0.9f) << text << (bold ? " bold" : "");
    }
    // Rows are stored bottom first: the glyphs are packed from the top (v = 1) down.
    float lowest = 1;
    // Starts after the space, which has no ink; characters for which GlyphAt returns false are
    // passed over.
    for (uint32_t c = 33; c < 256; ++c) {
      GlyphQuad q;
      if (font->GlyphAt(c, 20, Vec2(0), q)) lowest = std::min(lowest, q.uv.y);
    }
    EXPECT_LT(lowest, 0.5f) << "the lower half of the atlas holds glyphs" << (bold ? " (bold)" : "");
    EXPECT_GT(highest, 0.99f);
  }
}

TEST(Font, Utf8DecodesAndUnknownCharactersDrawAsQuestionMarks) {
  struct Case {
    std::string text;
    std::vector<uint32_t> codepoints;
  } cases[] = {
      {"A\xC3\xA9", {'A', 0xE9}},
      {"\xE2\x80\xA6", {0x2026}},
      {"\xF0\x9F\x98\x80", {0x1F600}},
      {"\xC3", {0xFFFD}},      // cut short
      {"\x80z", {0xFFFD, 'z'}},  // stray continuation byte
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> got;
    // NextCodepoint itself moves i forward, so it has to consume at least one byte of malformed
    // text too, or this loop would not end.
    for (size_t i = 0; i < c.text.size();) got.push_back(Font::NextCodepoint(c.text, i));
    EXPECT_EQ(got, c.codepoints) << c.text;
  }
  auto font = Font::Default();
  EXPECT_NEAR(font->Advance(0x1F600, 20), font->Advance('?', 20), 1e-5f);
}

TEST(Font, AMissingFileIsOneLogLineAndNoFont) {
  std::vector<std::string> lines;
  SetRenderLogSink([&](const std::string& l) { lines.push_back(l); });
  EXPECT_EQ(Font::Load("/no/such/font.ttf"), nullptr);
  // The sink holds a reference to the local lines, so it must be removed before the test returns.
  SetRenderLogSink(nullptr);
  EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace tg
