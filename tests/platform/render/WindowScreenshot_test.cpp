// Under a display (Xvfb when run headless): a real window, a few coloured
// meshes and UI quads, and screenshots at 4x, drawn directly and through
// the scene's render pass.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/InstallRender.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/render/WorldLabel.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "support/DisplayTest.h"

namespace tg {
namespace {

// Other runs of these tests may share the temporary folder.
std::string TempPng(const std::string& name) {
  return (std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()) + ".png")).string();
}

TEST(WindowScreenshot, ColouredMeshesAndUiLandInAFourTimesScreenshot) {
  TG_NEEDS_DISPLAY();
  auto window = Window::Open({540, 960, "render test", false, false});
  if (!window) GTEST_SKIP() << "no GL context on this display";
  auto device = GraphicsDevice::Create();
  ASSERT_TRUE(device);

  const Color colours[] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.8f, 0.3f, 1}, {0.2f, 0.4f, 0.9f, 1},
                           {0.95f, 0.85f, 0.2f, 1}};
  const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                  PrimitiveType::Cone};
  std::vector<std::shared_ptr<Material>> materials;
  FrameContent frame;
  CameraPass pass;
  pass.projection.position = {0, 2, -8};
  pass.projection.rotation = FromEuler({12, 0, 0});
  pass.projection.screenSize = {540, 960};
  pass.background = {0.55f, 0.78f, 0.95f, 1};
  for (int i = 0; i < 4; ++i) {
    materials.push_back(std::make_shared<Material>(MeshPrimitives::Name(shapes[i])));
    materials.back()->SetColor(colours[i]);
    Mat4 model = glm::translate(Mat4(1), Vec3(-2.25f + 1.5f * i, 0.5f * (i % 2), 0));
    pass.items.push_back({MeshPrimitives::Shared(shapes[i]).get(), 0, materials.back().get(), model});
  }
  frame.cameras.push_back(pass);
  frame.lights.push_back({LightType::Directional, {}, glm::normalize(Vec3(0.4f, -1, 0.6f)), Color(1), 0.9f, 0});
  frame.ui.Begin({540, 960});
  frame.ui.DrawRect({20, 20}, {500, 100}, {0.1f, 0.1f, 0.15f, 0.85f});
  frame.ui.DrawRect({40, 40}, {120, 60}, {1, 0.5f, 0, 1});
  auto font = Font::Default(true);
  ASSERT_TRUE(font);
  frame.ui.DrawText(*font, "SCORE 120", {180, 85}, 40, Color(1));

  device->RenderFrame(frame, 540, 960, window->Width(), window->Height());
  window->SwapBuffers();
  const std::string path = TempPng("tg_render_screenshot");
  std::filesystem::remove(path);
  ASSERT_TRUE(device->SaveScreenshot(frame, 540, 960, 4, path));
  // Beyond what the GL implementation can draw: refused, nothing written.
  const std::string huge = path + ".huge.png";
  EXPECT_FALSE(device->SaveScreenshot(frame, 540, 960, 100, huge));
  EXPECT_FALSE(std::filesystem::exists(huge));

  int w = 0, h = 0, n = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &n, 3);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(w, 2160);
  EXPECT_EQ(h, 3840);
  EXPECT_GE(test::DistinctColours(pixels, w, h / 3, h), 5u);               // sky and four lit shapes
  EXPECT_GE(test::DistinctColours(pixels, w, h / 50, h * 12 / 100), 3u);  // bar, orange block, text
  stbi_image_free(pixels);
  std::filesystem::remove(path);
}

// Mean colour (0..255) of the square cell (x, y) of `cell` pixels in an RGB image `w` wide.
Vec3 CellColour(const stbi_uc* rgb, int w, int x, int y, int cell) {
  Vec3 sum(0);
  for (int j = y * cell; j < (y + 1) * cell; ++j)
    for (int i = x * cell; i < (x + 1) * cell; ++i) {
      const stbi_uc* p = rgb + (static_cast<size_t>(j) * w + i) * 3;
      sum += Vec3(p[0], p[1], p[2]);
    }
  return sum / float(cell * cell);
}

// A large screenshot is drawn in bands, the later ones with only the meshes
// that reach them and the shadow map the first one drew: every part of it
// shows what the same frame drawn whole shows. The screen is tall and narrow
// so that its picture at 1x is one band and, like the one at 4x, taller than
// 1024 pixels: both get the largest shadow map.
TEST(WindowScreenshot, EveryBandOfAFourTimesScreenshotShowsWhatTheWholeFrameShows) {
  TG_NEEDS_DISPLAY();
  auto window = Window::Open({540, 960, "render test", false, false});
  if (!window) GTEST_SKIP() << "no GL context on this display";
  auto device = GraphicsDevice::Create();
  ASSERT_TRUE(device);

  constexpr int kWidth = 256, kHeight = 1040;
  FrameContent frame;
  CameraPass pass;
  pass.projection.position = {0, 10, -8};
  pass.projection.rotation = FromEuler({42, 0, 0});
  pass.projection.screenSize = {kWidth, kHeight};
  auto ground = std::make_shared<Material>("ground");
  ground->SetColor({0.6f, 0.75f, 0.5f, 1});
  pass.items.push_back({MeshPrimitives::Shared(PrimitiveType::Plane).get(), 0, ground.get(),
                        glm::scale(glm::translate(Mat4(1), Vec3(0, 0, 4)), Vec3(3))});
  const Color colours[] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.4f, 0.9f, 1}, {0.95f, 0.85f, 0.2f, 1}};
  std::vector<std::shared_ptr<Material>> materials;
  for (const Color& c : colours) {
    materials.push_back(std::make_shared<Material>("box"));
    materials.back()->SetColor(c);
  }
  // Tall thin boxes all over the view, their shadows falling into the bands below them.
  for (int row = 0; row < 12; ++row)
    for (int column = 0; column < 3; ++column) {
      const Mat4 model = glm::scale(glm::translate(Mat4(1), Vec3(-1.6f + 1.6f * column, 1, -4 + 1.5f * row)),
                                    Vec3(0.4f, 2, 0.4f));
      pass.items.push_back({MeshPrimitives::Shared(PrimitiveType::Box).get(), 0,
                            materials[(row + column) % 3].get(), model});
    }
  frame.cameras.push_back(pass);
  frame.lights.push_back({LightType::Directional, {}, glm::normalize(Vec3(0.6f, -1, -0.5f)), Color(1), 1, 0});
  frame.ui.Begin({kWidth, kHeight});

  const std::string whole = TempPng("tg_render_whole");
  const std::string banded = TempPng("tg_render_banded");
  ASSERT_TRUE(device->SaveScreenshot(frame, kWidth, kHeight, 1, whole));
  ASSERT_TRUE(device->SaveScreenshot(frame, kWidth, kHeight, 4, banded));
  int w1 = 0, h1 = 0, w4 = 0, h4 = 0, n = 0;
  stbi_uc* small = stbi_load(whole.c_str(), &w1, &h1, &n, 3);
  stbi_uc* large = stbi_load(banded.c_str(), &w4, &h4, &n, 3);
  ASSERT_TRUE(small && large);
  ASSERT_EQ(w4, 4 * w1);
  constexpr int kCell = 16;
  float worst = 0;
  Vec2 worstCell(0);
  for (int y = 0; y < h1 / kCell; ++y)
    for (int x = 0; x < w1 / kCell; ++x) {
      const Vec3 d = glm::abs(CellColour(small, w1, x, y, kCell) - CellColour(large, w4, x, y, 4 * kCell));
      const float most = std::max({d.x, d.y, d.z});
      if (most > worst) worst = most, worstCell = Vec2(x, y);
    }
  EXPECT_LT(worst, 16) << "cell " << worstCell.x << ", " << worstCell.y << " (of " << kCell << " pixels)";
  EXPECT_GE(test::DistinctColours(small, w1, 0, h1), 8u) << "ground, shadows and three box colours";
  stbi_image_free(small);
  stbi_image_free(large);
  std::filesystem::remove(whole);
  std::filesystem::remove(banded);
}

TEST(WindowScreenshot, TheScenesRenderPassWritesTheRequestedScreenshot) {
  TG_NEEDS_DISPLAY();
  Engine engine;
  RenderServices render = InstallRender(engine, {.headless = false, .width = 540, .height = 960});
  if (!render.device) GTEST_SKIP() << "no GL context on this display";
  Scene& scene = engine.SetScene(std::make_unique<Scene>(engine, "screenshot"));
  Entity& cam = scene.CreateEntity("Main Camera");
  cam.SetTag("MainCamera");
  cam.SetPosition({0, 3, -9});
  cam.SetRotation(FromEuler({15, 0, 0}));
  cam.AddComponent<Camera>().backgroundColor = {0.6f, 0.8f, 1, 1};
  Entity& sun = scene.CreateEntity("Sun");
  sun.SetRotation(FromEuler({50, -30, 0}));
  sun.AddComponent<Light>().intensity = 0.9f;
  const Color colours[] = {{0.9f, 0.3f, 0.2f, 1}, {0.3f, 0.8f, 0.4f, 1}, {0.3f, 0.4f, 0.9f, 1}};
  for (int i = 0; i < 3; ++i) {
    Entity& e = scene.CreateEntity("shape" + std::to_string(i));
    e.SetPosition({-2.0f + 2.0f * i, 0, 0});
    e.AddComponent<MeshFilter>().sharedMesh = MeshPrimitives::Shared(i == 1 ? PrimitiveType::Sphere : PrimitiveType::Box);
    auto m = std::make_shared<Material>("shape");
    m->SetColor(colours[i]);
    e.AddComponent<MeshRenderer>().sharedMaterials = {m};
  }
  Entity& ground = scene.CreateEntity("ground");
  ground.SetPosition({0, -0.5f, 3});
  ground.AddComponent<MeshFilter>().sharedMesh = MeshPrimitives::Shared(PrimitiveType::Plane);
  auto grass = std::make_shared<Material>("grass");
  grass->SetColor(Color(0.55f, 0.8f, 0.35f, 1));
  ground.AddComponent<MeshRenderer>().sharedMaterials = {grass};
  Entity& text = scene.CreateEntity("+5");
  text.SetPosition({0, 2, 0});
  WorldLabel& label = text.AddComponent<WorldLabel>();
  label.text = "<color=#FFFF66>+5</color>";
  label.fontSize = 12;
  scene.System<RenderSystem>().AddUiDrawHook([](Batch2D& ui) {
    ui.DrawRect({0, 0}, {540, 120}, {0.15f, 0.15f, 0.2f, 1});
    ui.DrawRect({20, 20}, {80, 80}, {1, 0.8f, 0, 1});
    ui.DrawText(*Font::Default(true), "STAGE 3", {130, 80}, 48, Color(1));
  });

  const std::string path = TempPng("tg_render_scene_screenshot");
  std::filesystem::remove(path);
  engine.Frame(1.0f / 60);
  render.screen.SaveScreenshot(path, 4);
  engine.Frame(1.0f / 60);

  int w = 0, h = 0, n = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &n, 3);
  ASSERT_TRUE(pixels) << "no screenshot at " << path;
  EXPECT_EQ(w, 4 * render.screen.Width());
  EXPECT_EQ(h, 4 * render.screen.Height());
  EXPECT_GE(test::DistinctColours(pixels, w, h / 4, h), 4u);   // sky, shapes, label
  EXPECT_GE(test::DistinctColours(pixels, w, 0, h / 9), 3u);   // UI bar, block, text
  stbi_image_free(pixels);

  // A lower render resolution (dynamic resolution) draws the frame smaller;
  // the window keeps its size, and screenshots follow the resolution.
  render.screen.SetResolution(270, 480, true, 60);
  render.screen.SaveScreenshot(path, 4);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(render.window->Width(), 540);
  pixels = stbi_load(path.c_str(), &w, &h, &n, 3);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(w, 1080);
  EXPECT_EQ(h, 1920);
  stbi_image_free(pixels);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace tg
