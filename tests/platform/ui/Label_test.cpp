/*
 * Checks how Label turns tagged text into glyph and sprite quads, and how Text shows the same tags
 * as plain characters. Most tests set the text and read the quads from Layout(), which picks up
 * changed fields without a separate refresh; one goes on to draw them, to see how colours are
 * combined. Quad positions are relative to the middle of the label's rectangle, with y up.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/render/Batch2D.h"
#include "platform/render/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"

namespace tg::test {
namespace {

// A 600 x 200 label at the centre of the canvas, with a sprite set holding "coin".
class LabelTest : public ::testing::Test {
 protected:
  // The tag's name is looked up in this set, and resourceName is what the warning about a missing
  // sprite prints.
  LabelTest() {
    coin->name = "coin";
    coin->rectSize = {64, 64};
    set->sprites["coin"] = coin;
    set->resourceName = "hud";
    label.spriteAsset = set;
  }

  // Regular and bold glyphs come from different atlases, so comparing texture pointers tells which
  // face a quad uses.
  const Texture* RegularAtlas() const { return Font::Default(false)->Atlas().get(); }
  const Texture* BoldAtlas() const { return Font::Default(true)->Atlas().get(); }

  UiTestScene ui;
  Canvas& canvas = ui.MakeCanvas();
  Label& label = ui.MakeRect("coins_text", canvas.GetEntity(), {.size = {600, 200}}).GetEntity().AddComponent<Label>();
  std::shared_ptr<Sprite> coin = std::make_shared<Sprite>(Texture::Solid(Color(1, 0.8f, 0, 1)));
  std::shared_ptr<SpriteSet> set = std::make_shared<SpriteSet>();
};

TEST_F(LabelTest, InlineSpritesFollowTheText) {
  label.text = "+10<sprite name=coin>";
  const auto& quads = label.Layout().Quads();
  // Three glyphs and one sprite.
  ASSERT_EQ(quads.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(quads[i].texture, RegularAtlas());
    EXPECT_FALSE(quads[i].sprite);
  }
  EXPECT_TRUE(quads[3].sprite);
  EXPECT_EQ(quads[3].texture, coin->texture.get());
  // The sprite starts where the last glyph ends; one unit of overlap is allowed.
  EXPECT_GE(quads[3].min.x, quads[2].max.x - 1);
  // The 64 x 64 sprite is scaled to the font size, whatever its own height.
  EXPECT_FLOAT_EQ(quads[3].max.y - quads[3].min.y, label.fontSize);
}

TEST_F(LabelTest, BoldAndColourRunsComeFromTheParser) {
  label.text = "<b>A</b>B<color=#FF0000>C</color>";
  const auto& quads = label.Layout().Quads();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].texture, BoldAtlas());
  EXPECT_TRUE(quads[0].bold);
  EXPECT_EQ(quads[1].texture, RegularAtlas());
  // No colour on the quad means that the label's colour applies when it is drawn.
  EXPECT_FALSE(quads[1].color.has_value());
  ASSERT_TRUE(quads[2].color.has_value());
  EXPECT_EQ(*quads[2].color, Color(1, 0, 0, 1));

  // Drawn: the tag's colour with the label's alpha, the rest in the label's colour.
  label.color = Color(0, 1, 0, 0.5f);
  Batch2D batch;
  batch.Begin({1080, 1920});
  ui.scene->System<UiSystem>().DrawInto(batch);
  ASSERT_EQ(batch.QuadCount(), 3u);
  // With six vertices per quad, vertex 6 begins "B" and vertex 12 begins "C". The tag replaces
  // red, green and blue, but alpha 0.5 still comes from the label and gives 128.
  EXPECT_EQ(batch.Vertices()[6].color, (std::array<uint8_t, 4>{0, 255, 0, 128}));
  EXPECT_EQ(batch.Vertices()[12].color, (std::array<uint8_t, 4>{255, 0, 0, 128}));
}

TEST_F(LabelTest, AMissingSpriteIsLeftOutWithOneWarning) {
  label.text = "x<sprite name=gem>";
  EXPECT_EQ(label.Layout().Quads().size(), 1u);
  // The new size forces a second layout, which meets the missing sprite again but must not warn
  // again.
  label.Rect().SetSizeDelta({500, 100});  // laid out again, same text
  label.Layout();
  int warnings = 0;
  for (const std::string& l : ui.log) warnings += l.find("no sprite \"gem\" in sprite set \"hud\"") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST_F(LabelTest, AlignmentPlacesTheLineInTheRectangle) {
  label.text = "Hi";
  label.alignment = TextAnchor::TopLeft;
  // `auto` copies the quads, so this result stays valid when the label is laid out again below.
  auto left = label.Layout().Quads();
  label.alignment = TextAnchor::BottomRight;
  auto right = label.Layout().Quads();
  ASSERT_EQ(left.size(), 2u);
  ASSERT_EQ(right.size(), 2u);
  // The 600 x 200 rectangle reaches from -300 to 300 and from -100 to 100. The tolerances leave
  // room for the space around the glyphs.
  EXPECT_NEAR(left[0].min.x, -300, 10);
  EXPECT_NEAR(left[0].max.y, 100, 12);
  EXPECT_NEAR(right[1].max.x, 300, 10);
  EXPECT_NEAR(right[1].min.y, -100, 12);
}

TEST_F(LabelTest, LinesBreakAtNewlinesAndWrapAtTheWidth) {
  label.text = "one\ntwo";
  EXPECT_EQ(label.Layout().LineCount(), 2u);
  label.text = "a long description of the item that needs more than one line";
  EXPECT_GT(label.Layout().LineCount(), 1u);
  // Wrapping has to keep the widest line inside the rectangle; without it the same text is one
  // line that runs past 600.
  EXPECT_LE(label.Layout().Width(), 600);
  label.wordWrap = false;
  EXPECT_EQ(label.Layout().LineCount(), 1u);
  EXPECT_GT(label.Layout().Width(), 600);
}

TEST(PlainText, ShowsTagsAsTheyAre) {
  UiTestScene ui;
  Canvas& canvas = ui.MakeCanvas();
  Text& text = ui.MakeRect("level_text", canvas.GetEntity(), {.size = {600, 100}}).GetEntity().AddComponent<Text>();
  text.text = "<b>x</b>";
  // All eight characters of the tagged string are shown, the brackets and slash included.
  EXPECT_EQ(text.Layout().Quads().size(), 8u);
  text.text = "STAGE 3";
  EXPECT_EQ(text.Layout().Quads().size(), 6u);  // the space has no glyph
}

}  // namespace
}  // namespace tg::test
