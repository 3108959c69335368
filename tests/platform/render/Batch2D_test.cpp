/*
 * Checks the vertices and draw commands Batch2D collects, with no window or GL context opened.
 * After Begin, each visible quad adds six vertices, and consecutive quads with the same texture
 * join one command, so the expected counts follow from the order of the calls. Positions are
 * pixels with y growing downward.
 */
#include "platform/render/Batch2D.h"

#include <gtest/gtest.h>

namespace tg {
namespace {

TEST(Batch2D, QuadsSharingATextureShareOneCommand) {
  Texture a(2, 2, "a"), b(2, 2, "b");
  Batch2D batch;
  batch.Begin({540, 960});
  batch.DrawRect({0, 0}, {10, 10}, Color(1));
  batch.DrawRect({10, 0}, {10, 10}, Color(1, 0, 0, 1));
  batch.DrawRect({0, 10}, {10, 10}, Color(1), &a);
  batch.DrawRect({0, 10}, {10, 10}, Color(1), &a);
  batch.DrawRect({0, 10}, {10, 10}, Color(1), &b);
  batch.DrawRect({0, 10}, {10, 10}, Color(1, 1, 1, 0), &a);  // invisible: skipped
  EXPECT_EQ(batch.QuadCount(), 5u);
  // The runs are two quads without a texture, two with a and one with b; a change of colour alone
  // starts no new command.
  ASSERT_EQ(batch.Commands().size(), 3u);
  EXPECT_EQ(batch.Commands()[0].texture, nullptr);
  // Two quads of two triangles each: 2 x 6 vertices.
  EXPECT_EQ(batch.Commands()[1].vertexCount, 12u);
  EXPECT_EQ(batch.Commands()[2].texture, &b);
  batch.Begin({540, 960});
  EXPECT_EQ(batch.QuadCount(), 0u);
}

TEST(Batch2D, RectCornersRunClockwiseFromTheTopLeftWithTheTextureUpright) {
  Batch2D batch;
  batch.Begin({100, 100});
  batch.DrawRect({10, 20}, {30, 40}, Color(1), nullptr, {0, 0, 1, 1});
  const auto& v = batch.Vertices();
  ASSERT_EQ(v.size(), 6u);
  // Triangles (tl, tr, br) and (tl, br, bl).
  EXPECT_EQ(v[0].position, Vec2(10, 20));
  EXPECT_EQ(v[1].position, Vec2(40, 20));
  EXPECT_EQ(v[2].position, Vec2(40, 60));
  EXPECT_EQ(v[5].position, Vec2(10, 60));
  EXPECT_EQ(v[0].uv, Vec2(0, 1));  // top edge samples the top of the texture
  EXPECT_EQ(v[2].uv, Vec2(1, 0));
}

TEST(Batch2D, TextSitsOnItsBaselineAndAdvancesThePen) {
  auto font = Font::Default();
  ASSERT_TRUE(font);
  Batch2D batch;
  batch.Begin({540, 960});
  // The position given is the left end of the baseline, not the top of the text.
  Vec2 pen = batch.DrawText(*font, "Ab g", {100, 200}, 32, Color(1));
  EXPECT_EQ(batch.QuadCount(), 3u);  // the space has no ink
  EXPECT_NEAR(pen.x, 100 + font->Measure("Ab g", 32), 1e-3f);
  EXPECT_EQ(pen.y, 200);
  float top = 1e9f, bottom = -1e9f;
  for (const Vertex2D& v : batch.Vertices()) {
    top = std::min(top, v.position.y);
    bottom = std::max(bottom, v.position.y);
  }
  // A capital must reach above y = 200 - 19.2 = 180.8.
  EXPECT_LT(top, 200 - 32 * 0.6f);  // capitals rise above the baseline
  EXPECT_GT(bottom, 200);           // the "g" descends below it
  // The line break moves the pen down by one line height.
  Vec2 next = batch.DrawText(*font, "x\ny", {0, 100}, 20, Color(1));
  EXPECT_NEAR(next.y, 100 + font->LineHeight(20), 1e-3f);
}

}  // namespace
}  // namespace tg
