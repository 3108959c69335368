// Under a display (Xvfb when run headless): a real window, a few coloured
// meshes and UI quads, and a screenshot at 4x.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/render/Font.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/Window.h"

namespace tg {
namespace {

bool HaveProgram(const char* name) {
  return std::system((std::string("command -v ") + name + " > /dev/null 2>&1").c_str()) == 0;
}

// Runs this test again inside xvfb-run when there is no display.
bool RerunUnderXvfb(const char* testName, int& exitCode) {
  if (std::getenv("DISPLAY")) return false;
  exitCode = -1;
  if (!HaveProgram("xvfb-run")) return true;
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string cmd = "xvfb-run -a -s '-screen 0 1280x1024x24' '" + self + "' --gtest_filter=" + testName;
  exitCode = std::system(cmd.c_str());
  return true;
}

TEST(WindowScreenshot, ColouredMeshesAndUiLandInAFourTimesScreenshot) {
  int exitCode = 0;
  if (RerunUnderXvfb("WindowScreenshot.*", exitCode)) {
    if (exitCode == -1) GTEST_SKIP() << "no display and no xvfb-run";
    EXPECT_EQ(exitCode, 0) << "the run under xvfb-run failed";
    return;
  }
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
  const std::string path = (std::filesystem::temp_directory_path() / "tg_render_screenshot.png").string();
  std::filesystem::remove(path);
  ASSERT_TRUE(device->SaveScreenshot(frame, 540, 960, 4, path));

  int w = 0, h = 0, n = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &n, 3);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(w, 2160);
  EXPECT_EQ(h, 3840);
  // Distinct colours (quantised to 4 bits a channel) in the 3D area and in the UI bar.
  auto distinct = [&](int y0, int y1) {
    std::set<int> seen;
    for (int y = y0; y < y1; y += 3)
      for (int x = 0; x < w; x += 3) {
        const stbi_uc* p = pixels + (static_cast<size_t>(y) * w + x) * 3;
        seen.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
      }
    return seen.size();
  };
  EXPECT_GE(distinct(h / 3, h), 5u);         // sky and four lit shapes
  EXPECT_GE(distinct(h / 50, h * 12 / 100), 3u);  // bar, orange block, text
  stbi_image_free(pixels);
}

}  // namespace
}  // namespace tg
