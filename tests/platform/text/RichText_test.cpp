#include "platform/text/RichText.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

namespace tg {
namespace {

Color Html(const char* s) {
  Color c;
  EXPECT_TRUE(ParseHtmlColor(s, c)) << s;
  return c;
}

TEST(RichText, NoEnergyWarningHasTwoColouredWordsAndAPlainSpace) {
  RichText t = RichText::Parse("<color=#FF6B5E>NO</color> <color=#00F4FF>ENERGY</color>");
  ASSERT_EQ(t.Spans().size(), 3u);
  EXPECT_EQ(t.Spans()[0].text, "NO");
  EXPECT_EQ(t.Spans()[0].color, Html("#FF6B5E"));
  EXPECT_EQ(t.Spans()[1].text, " ");
  EXPECT_FALSE(t.Spans()[1].color.has_value());
  EXPECT_EQ(t.Spans()[2].text, "ENERGY");
  EXPECT_EQ(t.Spans()[2].color, Html("#00F4FF"));
  EXPECT_EQ(t.PlainText(), "NO ENERGY");
}

TEST(RichText, CoinPopupEndsWithAnInlineSprite) {
  RichText t = RichText::Parse("+10<sprite name=coin>");
  ASSERT_EQ(t.Spans().size(), 2u);
  EXPECT_EQ(t.Spans()[0].text, "+10");
  EXPECT_TRUE(t.Spans()[1].IsSprite());
  EXPECT_EQ(t.Spans()[1].sprite, "coin");
  EXPECT_EQ(t.PlainText(), "+10");
}

TEST(RichText, ItemInfoHasABoldAmberNameOverThePlainDescription) {
  RichText t = RichText::Parse("<b><color=#FFCC00>Gun</color></b>\nInfo");
  ASSERT_EQ(t.Spans().size(), 2u);
  EXPECT_EQ(t.Spans()[0].text, "Gun");
  EXPECT_TRUE(t.Spans()[0].bold);
  EXPECT_EQ(t.Spans()[0].color, Html("#FFCC00"));
  EXPECT_EQ(t.Spans()[1].text, "\nInfo");
  EXPECT_FALSE(t.Spans()[1].bold);
  EXPECT_FALSE(t.Spans()[1].color.has_value());
  EXPECT_EQ(t.PlainText(), "Gun\nInfo");
}

TEST(RichText, SpriteInsideAColourTakesTheColour) {
  RichText t = RichText::Parse("<color=#00F4FF>+5<sprite name=energy></color>");
  ASSERT_EQ(t.Spans().size(), 2u);
  EXPECT_EQ(t.Spans()[1].sprite, "energy");
  EXPECT_EQ(t.Spans()[1].color, Html("#00F4FF"));
}

TEST(RichText, ColoursNestAndAlphaIsRead) {
  RichText t = RichText::Parse("<color=#FF000080>a<color=\"#00FF00\">b</color>c</color>d");
  ASSERT_EQ(t.Spans().size(), 4u);
  EXPECT_EQ(t.Spans()[0].color, Color(1, 0, 0, 128 / 255.0f));
  EXPECT_EQ(t.Spans()[1].color, Color(0, 1, 0, 1));
  EXPECT_EQ(t.Spans()[2].color, t.Spans()[0].color);
  EXPECT_FALSE(t.Spans()[3].color.has_value());
}

struct LiteralCase {
  const char* name;
  const char* markup;
  const char* plain;
};

void PrintTo(const LiteralCase& c, std::ostream* os) {
  *os << c.name << " (\"" << c.markup << "\" shows \"" << c.plain << "\")";
}

class RichTextLiteral : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(RichTextLiteral, BadTagsAreShownAsText) {
  RichText t = RichText::Parse(GetParam().markup);
  EXPECT_EQ(t.PlainText(), GetParam().plain);
  for (const RichSpan& s : t.Spans()) EXPECT_FALSE(s.IsSprite());
}

INSTANTIATE_TEST_SUITE_P(Malformed, RichTextLiteral,
                         ::testing::Values(LiteralCase{"ColourThatIsNoHex", "<color=#GG0000>x</color>", "<color=#GG0000>x"},
                                           LiteralCase{"ColourByName", "<color=red>x", "<color=red>x"},
                                           LiteralCase{"LoneLessThan", "a < b", "a < b"},
                                           LiteralCase{"LessThanBeforeADigit", "1 <2 <b>3</b>", "1 <2 3"},
                                           LiteralCase{"UnclosedTag", "<b", "<b"},
                                           LiteralCase{"UnknownTag", "<wave>hi", "<wave>hi"},
                                           LiteralCase{"SpriteWithoutAName", "<sprite name=>", "<sprite name=>"},
                                           LiteralCase{"SpriteNameWithoutItsClosingQuote", "<sprite name=\"coin>",
                                                       "<sprite name=\"coin>"},
                                           LiteralCase{"SpriteByIndex", "<sprite=3>", "<sprite=3>"},
                                           LiteralCase{"ClosingTagsWithoutOpeningOnes", "</b></color>x", "x"},
                                           LiteralCase{"Empty", "", ""}),
                         testing_support::CaseName());

TEST(RichText, TagNamesIgnoreCaseAndSpritesMayCarryMoreAttributes) {
  RichText t = RichText::Parse("<B>x</B><sprite name=\"coin\" tint=1>");
  ASSERT_EQ(t.Spans().size(), 2u);
  EXPECT_TRUE(t.Spans()[0].bold);
  EXPECT_EQ(t.Spans()[1].sprite, "coin");
}

TEST(RichText, UnclosedTagsStyleTheRest) {
  RichText t = RichText::Parse("<b>bold to the end");
  ASSERT_EQ(t.Spans().size(), 1u);
  EXPECT_TRUE(t.Spans()[0].bold);
}

TEST(HtmlColor, BadInputLeavesTheColourAlone) {
  Color c(0.5f);
  EXPECT_FALSE(ParseHtmlColor("#FFFF6", c));
  EXPECT_FALSE(ParseHtmlColor("FFFF66", c));
  EXPECT_EQ(c, Color(0.5f));
  EXPECT_TRUE(ParseHtmlColor("#FFFF66", c));
  EXPECT_EQ(c, Color(1, 1, 0.4f, 1));
}

}  // namespace
}  // namespace tg
