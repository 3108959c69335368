#include "platform/render/Font.h"

#include <gtest/gtest.h>

#include "platform/render/RenderLog.h"

namespace tg {
namespace {

TEST(Font, DejaVuLoadsWithMetricsThatScaleWithSize) {
  auto regular = Font::Default(false);
  auto bold = Font::Default(true);
  ASSERT_TRUE(regular);
  ASSERT_TRUE(bold);
  EXPECT_EQ(regular, Font::Default(false));
  EXPECT_GT(regular->Ascent(10), 0);
  EXPECT_LT(regular->Descent(10), 0);
  EXPECT_NEAR(regular->Measure("Hello", 40), 2 * regular->Measure("Hello", 20), 1e-3f);
  EXPECT_GT(bold->Measure("Hello", 20), regular->Measure("Hello", 20));
  EXPECT_EQ(regular->Measure("", 20), 0);
  // The widest line counts.
  EXPECT_NEAR(regular->Measure("ab\nabcd", 20), regular->Measure("abcd", 20), 1e-4f);
  EXPECT_GT(regular->Atlas()->Width(), 0);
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
  SetRenderLogSink(nullptr);
  EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace tg
