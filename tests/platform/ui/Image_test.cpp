/*
 * Checks the quads an Image produces for its sprite, fill, tiling, colour and opacity settings.
 * Each drawing test sets fields on the image, draws the whole UI into a fresh batch and folds the
 * vertices back into one box per quad. Boxes are in screen pixels, so the expected numbers follow
 * from the image covering x 440 to 640 and y 910 to 1010.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/render/Batch2D.h"
#include "platform/ui/OpacityGroup.h"

namespace tg::test {
namespace {

struct QuadBox {
  // The bounds start inside out, so the first vertex replaces both ends.
  Vec2 min{1e9f}, max{-1e9f};
  Vec2 uvMin{1e9f}, uvMax{-1e9f};
  std::array<uint8_t, 4> color{};
};

std::vector<QuadBox> Quads(const Batch2D& batch) {
  std::vector<QuadBox> out;
  const auto& v = batch.Vertices();
  // A quad is two triangles, six vertices in a row; an incomplete rest at the end is skipped.
  for (size_t i = 0; i + 6 <= v.size(); i += 6) {
    QuadBox q;
    for (size_t k = i; k < i + 6; ++k) {
      q.min = glm::min(q.min, v[k].position);
      q.max = glm::max(q.max, v[k].position);
      q.uvMin = glm::min(q.uvMin, v[k].uv);
      q.uvMax = glm::max(q.uvMax, v[k].uv);
    }
    // The first vertex's colour stands for the quad.
    q.color = v[i].color;
    out.push_back(q);
  }
  return out;
}

// A 200 x 100 image at the centre of a 1080 x 1920 screen (x 440..640).
class ImageTest : public ::testing::Test {
 protected:
  Batch2D Draw() {
    Batch2D batch;
    batch.Begin({1080, 1920});
    ui.scene->System<UiSystem>().DrawInto(batch);
    return batch;
  }

  UiTestScene ui;
  Canvas& canvas = ui.MakeCanvas();
  Image& bar = ui.MakeImage("bar", canvas.GetEntity(), {.size = {200, 100}});
};

TEST_F(ImageTest, PreservedAspectFitsTheSpriteInsideItsRectangle) {
  bar.sprite = std::make_shared<Sprite>(Texture::Solid(Color(1)));
  // A square sprite in 200 x 100 is limited by the height: 100 x 100, with 50 pixels left free on
  // either side.
  bar.sprite->rectSize = {64, 64};
  bar.preserveAspect = true;
  auto quads = Quads(Draw());
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FLOAT_EQ(quads[0].min.x, 490);  // 100 x 100, centred in 440..640
  EXPECT_FLOAT_EQ(quads[0].max.x, 590);
  EXPECT_FLOAT_EQ(quads[0].max.y - quads[0].min.y, 100);
  bar.preserveAspect = false;
  quads = Quads(Draw());
  EXPECT_FLOAT_EQ(quads[0].max.x - quads[0].min.x, 200) << "stretched over the rectangle";
}

TEST_F(ImageTest, FillAmountIsClampedToZeroToOne) {
  const std::pair<float, float> cases[] = {{-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {1.01f, 1}, {7, 1}};
  for (auto [given, kept] : cases) {
    bar.SetFillAmount(given);
    EXPECT_FLOAT_EQ(bar.FillAmount(), kept) << given;
  }
}

TEST_F(ImageTest, HorizontalFillDrawsTheFractionFromTheOrigin) {
  bar.imageType = ImageType::Filled;
  struct Case {
    float amount;
    int origin;
    float left, right, u0, u1;
  };
  // A quarter of 200 is 50 pixels. Origin 0 keeps the left part (440 to 490, u 0 to 0.25), origin
  // 1 the right part (590 to 640, u 0.75 to 1). The texture is cut and not squeezed. Amount 2 is
  // clamped to 1 and fills the whole width.
  const Case cases[] = {{0.25f, 0, 440, 490, 0, 0.25f}, {0.25f, 1, 590, 640, 0.75f, 1}, {2, 0, 440, 640, 0, 1}};
  for (const Case& c : cases) {
    bar.SetFillAmount(c.amount);
    bar.fillOrigin = c.origin;
    auto quads = Quads(Draw());
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].min.x, c.left);
    EXPECT_FLOAT_EQ(quads[0].max.x, c.right);
    EXPECT_FLOAT_EQ(quads[0].min.y, 910);
    EXPECT_FLOAT_EQ(quads[0].max.y, 1010);
    EXPECT_FLOAT_EQ(quads[0].uvMin.x, c.u0);
    EXPECT_FLOAT_EQ(quads[0].uvMax.x, c.u1);
  }
  // An empty bar adds no quad at all, not one of zero width.
  bar.SetFillAmount(0);
  EXPECT_EQ(Draw().QuadCount(), 0u);
}

TEST_F(ImageTest, TiledImagesGetDenserWithThePixelsPerUnitMultiplier) {
  auto sprite = std::make_shared<Sprite>(Texture::Solid(Color(1)));
  sprite->rectSize = {50, 100};
  sprite->pixelsPerUnit = 100;
  bar.sprite = sprite;
  bar.imageType = ImageType::Tiled;
  EXPECT_EQ(bar.TileSize(), Vec2(50, 100));
  // 200 / 50 = 4 columns in 100 / 100 = 1 row.
  EXPECT_EQ(Draw().QuadCount(), 4u);
  bar.pixelsPerUnitMultiplier = 2;  // a capacity of 100 on the energy bar
  EXPECT_EQ(bar.TileSize(), Vec2(25, 50));
  auto quads = Quads(Draw());
  // Halved tiles give 8 columns in 2 rows. The second quad lies one tile to the right of the
  // first, so tiles are laid along x first.
  ASSERT_EQ(quads.size(), 16u);
  EXPECT_FLOAT_EQ(quads[1].min.x - quads[0].min.x, 25);
}

TEST_F(ImageTest, DrawingFollowsHierarchyOrderAndOpacityGroups) {
  bar.color = Color(1, 0, 0, 1);
  Image& mark = ui.MakeImage("mark", bar.GetEntity(), {.size = {10, 10}});
  mark.color = Color(0, 0, 1, 1);
  Image& hidden = ui.MakeImage("hidden", canvas.GetEntity());
  hidden.GetEntity().SetActive(false);
  // The group sits on the bar but also dims its child "mark": 0.5 * 255 rounds to alpha 128 for
  // both. The parent is drawn before the child.
  bar.GetEntity().AddComponent<OpacityGroup>().alpha = 0.5f;

  auto quads = Quads(Draw());
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].color, (std::array<uint8_t, 4>{255, 0, 0, 128}));
  EXPECT_EQ(quads[1].color, (std::array<uint8_t, 4>{0, 0, 255, 128}));
}

}  // namespace
}  // namespace tg::test
