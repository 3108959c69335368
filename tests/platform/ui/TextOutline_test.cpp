// Outlines and shadows of text: the copies under the glyphs in the frame's
// 2D batch, and what a real window shows of them on a white ground.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <string>

#include "UiTestScene.h"
#include "platform/render/Batch2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorBytes.h"
#include "platform/render/InstallRender.h"
#include "platform/render/Screen.h"
#include "platform/render/WorldLabel.h"
#include "platform/ui/Label.h"
#include "support/DisplayTest.h"
#include "support/ScratchDir.h"

namespace tg::test {
namespace {

// Vertex colours are stored as bytes, so expected colours go through the same rounding before they
// are compared.
std::array<uint8_t, 4> Bytes(Color c) { return ColorBytes(c); }

// Checks the number, order and colour of the quads. Order matters because later quads cover
// earlier ones: a copy drawn after the text would hide it.
TEST(TextOutline, CopiesOfEveryGlyphAreDrawnBeforeTheText) {
  UiTestScene ui;
  Canvas& canvas = ui.MakeCanvas();
  Label& label = ui.MakeRect("coins_text", canvas.GetEntity(), {.size = {600, 200}}).GetEntity().AddComponent<Label>();
  auto set = std::make_shared<SpriteSet>();
  set->sprites["coin"] = std::make_shared<Sprite>(Texture::Solid(Color(1, 0.8f, 0, 1)));
  label.spriteAsset = set;
  label.text = "HI<sprite name=coin>";
  // Half alpha on the label makes it visible whether the copies are faded along with the text.
  label.color = Color(1, 1, 1, 0.5f);
  label.shadow = {.offset = {2, -3}, .color = Color(0, 0, 1, 1)};
  label.outline = {.width = 4, .color = Color(0, 0, 0, 0.8f)};

  Batch2D batch;
  batch.Begin({1080, 1920});
  ui.scene->System<UiSystem>().DrawInto(batch);
  // Two glyphs: one shadow and eight outline copies each, then the text
  // itself with its sprite; the sprite gets no copies.
  ASSERT_EQ(batch.QuadCount(), 2u * 9 + 3);
  const auto& v = batch.Vertices();
  // A quad takes six vertices, so its first one is at six times its index.
  const auto colourOf = [&](size_t quad) { return v[quad * 6].color; };
  // Quads 0 and 1 are the shadows, 2 to 17 the outline copies, 18 and 19 the letters and 20 the
  // sprite. Copy alpha is its own alpha times the label's: 1 x 0.5 = 0.5 for the shadow and 0.8 x
  // 0.5 = 0.4 for the outline.
  for (size_t q = 0; q < 2; ++q) EXPECT_EQ(colourOf(q), Bytes(Color(0, 0, 1, 0.5f))) << "shadow, at the label's alpha";
  for (size_t q = 2; q < 18; ++q) EXPECT_EQ(colourOf(q), Bytes(Color(0, 0, 0, 0.4f))) << q;
  for (size_t q = 18; q < 20; ++q) EXPECT_EQ(colourOf(q), Bytes(Color(1, 1, 1, 0.5f))) << "the text last";
  // The shadow of the first glyph sits at its offset (screen y runs down).
  EXPECT_FLOAT_EQ(v[0].position.x - v[18 * 6].position.x, 2);
  // The offset of -3 points down in canvas units, which is +3 on the screen. The canvas scale is 1
  // at this size, so units and pixels agree.
  EXPECT_FLOAT_EQ(v[0].position.y - v[18 * 6].position.y, 3);

  // The two effects are switched off in different ways, the outline by zero width and the shadow
  // by zero alpha. Either must add no quads at all, not invisible ones.
  label.outline.width = 0;
  label.shadow.color.w = 0;
  batch.Begin({1080, 1920});
  ui.scene->System<UiSystem>().DrawInto(batch);
  EXPECT_EQ(batch.QuadCount(), 3u) << "no width, no colour: no copies";
}

// Pixels darker than mid grey in rows y0..y1 of an RGB image.
size_t DarkPixels(const stbi_uc* rgb, int w, int y0, int y1) {
  // Row y1 is not counted, so neighbouring ranges can share a bound without counting a row twice.
  // Dark means that the three channels sum to less than 300, an average below 100 of 255. The
  // image must be packed as three bytes a pixel.
  size_t dark = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < w; ++x) {
      const stbi_uc* p = rgb + (static_cast<size_t>(y) * w + x) * 3;
      dark += p[0] + p[1] + p[2] < 3 * 100;
    }
  return dark;
}

// White text on a white ground leaves the outline as the source of dark pixels, so counting those
// pixels tells whether it was drawn.
TEST(TextOutline, WhiteTextReadsOnWhiteThroughItsOutline) {
  TG_NEEDS_DISPLAY();
  Engine engine;
  RenderServices render = InstallRender(engine, {.headless = false, .width = 540, .height = 960});
  if (!render.device) GTEST_SKIP() << "no GL context on this display";
  InstallUi(engine);
  Scene& scene = engine.SetScene(std::make_unique<Scene>(engine, "outline"));
  Entity& cam = scene.CreateEntity("Main Camera");
  cam.SetTag("MainCamera");
  cam.SetPosition({0, 0, -10});
  cam.AddComponent<Camera>().backgroundColor = Color(1);  // snow
  Entity& canvasEntity = scene.CreateEntity("Canvas");
  canvasEntity.AddComponent<Canvas>();
  Entity& labelEntity = scene.CreateEntity("label", &canvasEntity);
  RectTransform& rect = labelEntity.AddComponent<RectTransform>();
  // The two labels are kept in different halves of the picture so that they can be counted apart.
  // This one is 600 units above the centre, which at scale 0.5 is 300 pixels above the middle row,
  // while the world label lies below the camera's axis.
  rect.SetAnchoredPosition({0, 600});
  rect.SetSizeDelta({1000, 300});
  Label& label = labelEntity.AddComponent<Label>();
  label.text = "SNOW 12";
  label.fontSize = 150;
  label.outline.width = 6;
  Entity& popup = scene.CreateEntity("+6");
  popup.SetPosition({0, -2, 0});
  WorldLabel& world = popup.AddComponent<WorldLabel>();
  world.text = "+6";
  world.fontSize = 20;
  world.outline.width = 1.5f;

  const testing_support::ScratchDir dir;
  // Takes a picture of the next frame and returns the dark pixels of its upper and lower half. The
  // screenshot is requested before the frame runs, and the file is read after it.
  const auto shoot = [&](const std::string& name) {
    const std::string path = (dir / name).string();
    render.screen.SaveScreenshot(path, 1);
    engine.Frame(1.0f / 60);
    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &n, 3);
    EXPECT_TRUE(pixels) << "no screenshot at " << path;
    std::pair<size_t, size_t> dark{0, 0};
    // A missing picture returns zeros, which would satisfy the upper limits further down, so the
    // expectation above is what reports the failure.
    if (!pixels) return dark;
    dark = {DarkPixels(pixels, w, 0, h / 2), DarkPixels(pixels, w, h / 2, h)};  // canvas label, world label
    stbi_image_free(pixels);
    return dark;
  };
  engine.Frame(1.0f / 60);
  const auto outlined = shoot("outline-on.png");
  EXPECT_GT(outlined.first, 2000u) << "the canvas label's outline shows";
  EXPECT_GT(outlined.second, 300u) << "the world label's outline shows";

  // Nothing but the widths changes between the two pictures, so the difference in dark pixels
  // comes from the outlines.
  label.outline.width = 0;
  world.outline.width = 0;
  const auto plain = shoot("outline-off.png");
  EXPECT_LT(plain.first, 50u) << "white on white without an outline";
  EXPECT_LT(plain.second, 50u);
}

}  // namespace
}  // namespace tg::test
