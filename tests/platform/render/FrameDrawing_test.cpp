// Under a display (Xvfb when run headless): what a frame drawn into a real
// window shows, read back from the window's own framebuffer.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/GlApi.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/Window.h"
#include "support/DisplayTest.h"

namespace tg {
namespace {

// The window, the rendered frame and the read-back share this size, so the same index means the
// same pixel in each of them.
constexpr int kWidth = 540, kHeight = 960;

// Members are initialised in this order, so the window exists before the device is created and, in
// reverse, outlives it. A window that fails to open leaves the device null, which is the one thing
// the tests check before they skip.
struct Display {
  std::unique_ptr<Window> window = Window::Open({kWidth, kHeight, "frame drawing test", false, false});
  std::unique_ptr<GraphicsDevice> device = window ? GraphicsDevice::Create() : nullptr;
};

// RGB of the window's framebuffer, top row first.
std::vector<uint8_t> WindowPixels() {
  std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
  // Framebuffer 0 is the window's own, whatever was bound for reading before.
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<uint8_t> rgb;
  // OpenGL returns the bottom row first; walking the rows backwards gives the order stb_image
  // uses, so the two can be compared byte by byte.
  for (int y = kHeight - 1; y >= 0; --y)
    for (int x = 0; x < kWidth; ++x)
      for (int c = 0; c < 3; ++c) rgb.push_back(rgba[(static_cast<size_t>(y) * kWidth + x) * 4 + c]);
  return rgb;
}

// Pitched down 12 degrees from a height of 2, the view's axis has dropped 8 x tan 12 = 1.7 by the
// time it reaches z = 0, so it passes about 0.3 above the origin.
CameraPass LookingAtTheOrigin() {
  CameraPass pass;
  pass.projection.position = {0, 2, -8};
  pass.projection.rotation = FromEuler({12, 0, 0});
  pass.projection.screenSize = {kWidth, kHeight};
  pass.background = {0.55f, 0.78f, 0.95f, 1};
  return pass;
}

TEST(FrameDrawing, AtTheWindowsSizeTheWindowShowsWhatAScreenshotShows) {
  TG_NEEDS_DISPLAY();
  Display display;
  if (!display.device) GTEST_SKIP() << "no GL context on this display";
  // Overlapping shapes (depth decides what shows), a ground that shadows
  // fall on, and UI over them.
  const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder};
  const Color colours[] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.8f, 0.3f, 1}, {0.2f, 0.4f, 0.9f, 1}};
  std::vector<std::shared_ptr<Material>> materials;
  FrameContent frame;
  CameraPass pass = LookingAtTheOrigin();
  for (int i = 0; i < 3; ++i) {
    // A draw item keeps only a raw pointer to its material; this vector owns the materials and
    // must outlive the frame's rendering. Its growth moves the shared pointers, not the materials
    // they point to.
    materials.push_back(std::make_shared<Material>("shape"));
    materials.back()->SetColor(colours[i]);
    // Each shape sits 0.6 further right and 0.7 deeper than the one before, so nearer shapes
    // partly cover the later ones.
    const Mat4 model = glm::translate(Mat4(1), Vec3(-0.6f + 0.6f * i, 0.5f, 0.7f * i));
    pass.items.push_back({MeshPrimitives::Shared(shapes[i]).get(), 0, materials.back().get(), model});
  }
  materials.push_back(std::make_shared<Material>("ground"));
  materials.back()->SetColor({0.55f, 0.8f, 0.35f, 1});
  pass.items.push_back({MeshPrimitives::Shared(PrimitiveType::Plane).get(), 0, materials.back().get(),
                        glm::translate(Mat4(1), Vec3(0, -0.5f, 2))});
  frame.cameras.push_back(pass);
  frame.lights.push_back({LightType::Directional, {}, glm::normalize(Vec3(0.4f, -1, 0.6f)), Color(1), 0.9f, 0});
  frame.ui.Begin({kWidth, kHeight});
  frame.ui.DrawRect({20, 20}, {500, 100}, {0.1f, 0.1f, 0.15f, 0.85f});
  frame.ui.DrawText(*Font::Default(true), "SCORE 120", {180, 85}, 40, Color(1));

  display.device->RenderFrame(frame, kWidth, kHeight, kWidth, kHeight);
  // Read before SaveScreenshot is handed the same frame, so these pixels come from RenderFrame
  // alone.
  const std::vector<uint8_t> shown = WindowPixels();
  const std::string path = (std::filesystem::temp_directory_path() / "tg_frame_drawing.png").string();
  ASSERT_TRUE(display.device->SaveScreenshot(frame, kWidth, kHeight, 1, path));
  int w = 0, h = 0, n = 0;
  stbi_uc* saved = stbi_load(path.c_str(), &w, &h, &n, 3);
  ASSERT_TRUE(saved);
  ASSERT_EQ(w, kWidth);
  ASSERT_EQ(h, kHeight);
  // Two blank pictures would also be equal; this makes sure that something was drawn.
  EXPECT_GE(test::DistinctColours(shown.data(), kWidth, 0, kHeight), 8u);
  // The window's pixel format may round a channel the other way.
  size_t differing = 0;
  // The bytes are promoted to int before the subtraction, so a negative difference is not wrapped
  // round.
  for (size_t i = 0; i < shown.size(); ++i) differing += std::abs(shown[i] - saved[i]) > 1;
  EXPECT_EQ(differing, 0u);
  stbi_image_free(saved);
}

TEST(FrameDrawing, LightsThatCannotReachTheViewLeaveTheShaderToOnesThatCan) {
  TG_NEEDS_DISPLAY();
  Display display;
  if (!display.device) GTEST_SKIP() << "no GL context on this display";
  Material white("white");
  FrameContent frame;
  // With no ambient light and a black background, colour can reach the picture only from the
  // lights listed below.
  frame.settings.ambientSky = frame.settings.ambientGround = Color(0, 0, 0, 1);
  frame.settings.shadows = false;
  CameraPass pass = LookingAtTheOrigin();
  pass.background = {0, 0, 0, 1};
  pass.items.push_back({MeshPrimitives::Shared(PrimitiveType::Box).get(), 0, &white, glm::scale(Mat4(1), Vec3(3))});
  frame.cameras.push_back(pass);
  // More lights than the shader takes, all before the one that shows: far
  // behind the camera, or dark.
  for (int i = 0; i < 6; ++i)
    frame.lights.push_back({LightType::Point, {0, 0, -200.0f - 10 * i}, {}, Color(0, 0, 1, 1), 5, 10});
  // Dark in two ways: this one has a colour but no intensity, the next has intensity but a black
  // colour. Green in the picture would betray this one, blue the six far lights.
  frame.lights.push_back({LightType::Directional, {}, {0, 0, 1}, Color(0, 1, 0, 1), 0, 0});
  frame.lights.push_back({LightType::Point, {0, 2, -4}, {}, Color(0, 0, 0, 1), 5, 10});
  // Between the camera at z = -8 and the box at the origin, with a range of 10 that takes in the
  // box. The blue lights reach 10 as well, but from z = -200 or further.
  frame.lights.push_back({LightType::Point, {0, 1, -4}, {}, Color(1, 0, 0, 1), 3, 10});

  display.device->RenderFrame(frame, kWidth, kHeight, kWidth, kHeight);
  const std::vector<uint8_t> shown = WindowPixels();
  // Three bytes a pixel, top row first: row 480, column 270, where the box is.
  const uint8_t* centre = &shown[(static_cast<size_t>(kHeight / 2) * kWidth + kWidth / 2) * 3];
  EXPECT_GT(centre[0], 100) << "the red light near the box lights it";
  EXPECT_EQ(centre[1], 0);
  EXPECT_EQ(centre[2], 0);
}

TEST(FrameDrawing, CopiesOfAMeshWithOneMaterialDrawAsOneCallAndLookAsIfDrawnApart) {
  TG_NEEDS_DISPLAY();
  Display display;
  if (!display.device) GTEST_SKIP() << "no GL context on this display";
  // Boxes turned, scaled, mirrored and tinted each its own way, over a
  // ground they shadow; once with one material for all, once with a copy
  // of it for each, which keeps them apart.
  auto frameOf = [](const std::vector<std::shared_ptr<Material>>& materials) {
    FrameContent frame;
    CameraPass pass = LookingAtTheOrigin();
    for (int i = 0; i < 6; ++i) {
      Mat4 model = glm::translate(Mat4(1), Vec3(-2.5f + i, 0.4f, 0.8f * (i % 3)));
      model = glm::rotate(model, 0.4f * i, Vec3(0, 1, 0));
      // The negative x scale of box 4 mirrors it and so reverses the winding of its triangles,
      // which is why it gets a call of its own even with the shared material.
      model = glm::scale(model, Vec3(i == 4 ? -0.7f : 0.7f, 0.5f + 0.2f * i, 0.7f));
      DrawItem box{MeshPrimitives::Shared(PrimitiveType::Box).get(), 0, materials[i].get(), model};
      // The tint belongs to the item and not to the material, so differently tinted boxes can
      // still share a call.
      box.tint = Color(1, 1 - 0.1f * i, 0.5f + 0.1f * i, 1);
      pass.items.push_back(box);
    }
    pass.items.push_back({MeshPrimitives::Shared(PrimitiveType::Plane).get(), 0, materials[6].get(),
                          glm::translate(Mat4(1), Vec3(0, -0.1f, 2))});
    frame.cameras.push_back(pass);
    frame.lights.push_back({LightType::Directional, {}, glm::normalize(Vec3(0.4f, -1, 0.6f)), Color(1), 0.9f, 0});
    return frame;
  };
  auto paint = std::make_shared<Material>("paint");
  paint->SetColor({0.9f, 0.6f, 0.3f, 1});
  // Seven pointers to one material: six for the boxes and the last for the ground.
  const std::vector<std::shared_ptr<Material>> shared(7, paint);
  std::vector<std::shared_ptr<Material>> apart;
  // Equal in every value but separate objects. Items are joined by which material they point to,
  // so none of these can be.
  for (int i = 0; i < 7; ++i) apart.push_back(std::make_shared<Material>(*paint));

  display.device->RenderFrame(frameOf(shared), kWidth, kHeight, kWidth, kHeight);
  const std::vector<uint8_t> together = WindowPixels();
  // The statistics are those of the latest frame, so the count is kept before the next one
  // replaces it.
  const size_t togetherCalls = display.device->LastStats().drawCalls;
  display.device->RenderFrame(frameOf(apart), kWidth, kHeight, kWidth, kHeight);
  const std::vector<uint8_t> separate = WindowPixels();
  EXPECT_EQ(togetherCalls, 3u);  // the boxes, the mirrored box, the ground
  EXPECT_EQ(display.device->LastStats().drawCalls, 7u);
  EXPECT_GE(test::DistinctColours(together.data(), kWidth, 0, kHeight), 8u);
  size_t differing = 0;
  // No rounding is allowed for here, since both pictures come from the same window.
  for (size_t i = 0; i < together.size(); ++i) differing += together[i] != separate[i];
  EXPECT_EQ(differing, 0u);
}

// A picture of the frame drawn at `scale` times the screen, as RGB.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // Takes a point in units of the 540 x 960 screen, scales it to the picture and cuts it down to a
  // whole pixel. The result is the sum of the three channels, 0 to 765. There is no bounds check,
  // so the point must lie on the screen and the picture must have loaded.
  float Brightness(Vec2 screenPoint, int scale) const {
    const size_t at = (static_cast<size_t>(screenPoint.y * scale) * width + static_cast<size_t>(screenPoint.x * scale)) * 3;
    return static_cast<float>(rgb[at] + rgb[at + 1] + rgb[at + 2]);
  }
};

// Goes through a PNG file in the temporary directory, which each call overwrites. On failure the
// picture has no pixels, so a caller must check its size before it samples.
Picture Screenshot(GraphicsDevice& device, const FrameContent& frame, int scale) {
  const std::string path = (std::filesystem::temp_directory_path() / "tg_frame_drawing_shadow.png").string();
  Picture p;
  if (!device.SaveScreenshot(frame, kWidth, kHeight, scale, path)) return p;
  int n = 0;
  // Asks for three channels whatever the file holds, which is what the size of the copy below
  // relies on.
  stbi_uc* pixels = stbi_load(path.c_str(), &p.width, &p.height, &n, 3);
  if (!pixels) return p;
  p.rgb.assign(pixels, pixels + static_cast<size_t>(p.width) * p.height * 3);
  stbi_image_free(pixels);
  return p;
}

struct PictureSize {
  const char* name;
  int scale;  // of the 540 x 960 screen
};

class ShadowsAtEverySize : public ::testing::TestWithParam<PictureSize> {};

// The shadow map and its filter follow the size of the picture; the shadow
// falls where it should on each.
TEST_P(ShadowsAtEverySize, ABoxShadowsTheGroundOnTheFarSideFromTheSun) {
  TG_NEEDS_DISPLAY();
  Display display;
  if (!display.device) GTEST_SKIP() << "no GL context on this display";
  Material grey("grey");
  grey.SetColor({0.8f, 0.8f, 0.8f, 1});
  FrameContent frame;
  CameraPass pass;
  pass.projection.position = {0, 10, 0};
  pass.projection.rotation = FromEuler({90, 0, 0});  // straight down
  pass.projection.screenSize = {kWidth, kHeight};
  pass.items.push_back({MeshPrimitives::Shared(PrimitiveType::Box).get(), 0, &grey,
                        glm::translate(Mat4(1), Vec3(0, 0.5f, 0))});
  pass.items.push_back({MeshPrimitives::Shared(PrimitiveType::Plane).get(), 0, &grey, Mat4(1)});
  frame.cameras.push_back(pass);
  // From the left and above: the box's shadow reaches a unit to its right.
  frame.lights.push_back({LightType::Directional, {}, glm::normalize(Vec3(1, -1, 0)), Color(1), 1, 0});

  const int scale = GetParam().scale;
  const Picture picture = Screenshot(*display.device, frame, scale);
  // Also stops the test when the screenshot failed, before Brightness could index an empty
  // picture.
  ASSERT_EQ(picture.width, kWidth * scale);
  // The light falls at 45 degrees, so the box, 1 high with its right side at x = 0.5, shadows the
  // ground as far as x = 1.5. The sample at 1 is in the shadow, 2.5 is past its end and -1.5 is on
  // the side facing the sun.
  const float shadowed = picture.Brightness(Vec2(pass.projection.WorldToScreenPoint({1, 0, 0})), scale);
  const float lit = picture.Brightness(Vec2(pass.projection.WorldToScreenPoint({-1.5f, 0, 0})), scale);
  const float beyond = picture.Brightness(Vec2(pass.projection.WorldToScreenPoint({2.5f, 0, 0})), scale);
  EXPECT_LT(shadowed, 0.8f * lit);
  // Ground on either side of the box must be equally bright, so the darker sample is due to the
  // shadow and not to uneven lighting.
  EXPECT_NEAR(beyond, lit, 3);
}

// The size's name becomes part of the test's name, where GoogleTest accepts no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Sizes, ShadowsAtEverySize,
                         ::testing::Values(PictureSize{"PhoneScreen", 1}, PictureSize{"TwiceThePhoneScreen", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tg
