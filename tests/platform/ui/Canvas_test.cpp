/*
 * Checks where a canvas lies in the world and on the screen, with a camera, without one, and when
 * nested in another canvas. The camera tests share a fixture and compare two routes to the same
 * pixel: the UI's own screen position and the camera's projection of the element's world position.
 * A refresh or an engine frame has to run after the camera appears or moves, since that is when
 * the canvas is placed anew. Screen points have their origin at the top left with y down, while
 * canvas positions have y up.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameContent.h"
#include "platform/render/RenderSystem.h"
#include "support/Near.h"

namespace tg::test {
namespace {

using testing_support::Near;

// A 540 x 960 screen, a camera turned and moved off the origin, and a
// canvas with an icon near its top-right corner.
class CanvasCameraTest : public ::testing::Test {
 protected:
  // The canvas and icon members already exist when this body adds the camera, so Refresh is needed
  // to place the canvas before it.
  CanvasCameraTest() {
    Entity& e = ui.scene->CreateEntity("Main Camera");
    e.SetTag("MainCamera");
    e.SetPosition({3, 12, -20});
    e.SetEulerAngles({25, 30, 0});
    camera = &e.AddComponent<Camera>();
    ui.scene->System<UiSystem>().Refresh();
  }

  // Declared first, because canvas and icon are built from it.
  UiTestScene ui{540, 960};
  Camera* camera = nullptr;
  Canvas& canvas = ui.MakeCanvas();
  RectTransform& icon = ui.MakeRect(
      "icon", canvas.GetEntity(), {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-100, -150}, .size = {80, 80}});
};

TEST_F(CanvasCameraTest, TheCanvasLiesInFrontOfTheCameraAndFillsItsView) {
  Entity& c = canvas.GetEntity();
  Entity& cam = camera->GetEntity();
  EXPECT_TRUE(Near(Vec2(c.Position() - (cam.Position() + cam.Forward() * canvas.planeDistance)), Vec2(0), 1e-4f))
      << "place";
  EXPECT_LT(Angle(c.Rotation(), cam.Rotation()), 1e-2f);
  // The canvas's corners are the screen's corners.
  Vec3 topRight = c.TransformPoint(Vec3(canvas.Size() * 0.5f, 0));
  // Screen y runs down, so the top-right corner is {540, 0} and not {540, 960}.
  EXPECT_TRUE(Near(Vec2(camera->WorldToScreenPoint(topRight)), {540, 0}, 0.05f)) << "top-right corner";
}

TEST_F(CanvasCameraTest, AnElementsWorldPositionIsUnderItsScreenPoint) {
  Vec3 world = icon.WorldPosition();
  Vec3 screen = camera->WorldToScreenPoint(world);
  // 100 x 150 canvas pixels in from the top-right corner, at scale 0.5.
  EXPECT_TRUE(Near(Vec2(screen), {540 - 50, 75}, 0.05f)) << "projected world position";
  // ScreenCenter is the UI's own answer; it has to agree with the camera's projection, or presses
  // and drawing would drift apart.
  EXPECT_TRUE(Near(icon.ScreenCenter(), Vec2(screen), 0.05f)) << "screen centre";
  // The screen point's z is the depth in front of the camera, the same for the whole canvas plane.
  EXPECT_NEAR(screen.z, canvas.planeDistance, 1e-3f);
}

TEST_F(CanvasCameraTest, TheCanvasFollowsTheCameraEveryFrame) {
  camera->GetEntity().SetPosition({-5, 2, 40});
  camera->GetEntity().SetEulerAngles({0, -90, 0});
  ui.engine.Frame(1.0f / 60);
  EXPECT_TRUE(Near(Vec2(camera->WorldToScreenPoint(icon.WorldPosition())), {490, 75}, 0.05f))
      << "after the camera moved";
}

TEST_F(CanvasCameraTest, ElementsBroughtTowardTheCameraGrowOnScreen) {
  float before = icon.ScreenRect().Width();
  EXPECT_NEAR(before, 40, 0.05f);
  // The canvas is turned like the camera, so negative local z points back toward it. The
  // perspective then makes the 40 pixel icon wider.
  icon.GetEntity().SetLocalPosition(icon.GetEntity().LocalPosition() + Vec3(0, 0, -150));
  EXPECT_GT(icon.ScreenRect().Width(), before);
}

TEST_F(CanvasCameraTest, TheRenderPassDrawsTheCanvasOverTheScene) {
  icon.GetEntity().AddComponent<Image>();
  FrameContent frame;
  ui.scene->System<RenderSystem>().BuildFrame(frame, {540, 960});
  ASSERT_EQ(frame.ui.QuadCount(), 1u);
  // The icon's centre is at 490 and its width is 80 * 0.5 = 40, so the left edge, where the first
  // vertex lies, is at 470.
  EXPECT_NEAR(frame.ui.Vertices()[0].position.x, 540 - 50 - 20, 0.05f);
}

TEST(CanvasWithoutCamera, KeepsItsPlacementAndProjectsStraight) {
  UiTestScene ui(540, 960);
  Canvas& canvas = ui.MakeCanvas();
  canvas.GetEntity().SetPosition({1, 2, 3});
  canvas.GetEntity().SetLocalScale(Vec3(0.01f));
  RectTransform& r = ui.MakeRect("marker", canvas.GetEntity(), {.position = {200, -100}});
  ui.engine.Frame(1.0f / 60);
  EXPECT_FALSE(canvas.HasCamera());
  Vec3 world = r.WorldPosition();
  // The canvas keeps its place and scale: 1 + 200 * 0.01 = 3, and for y 2 - 100 * 0.01 = 1.
  EXPECT_NEAR(world.x, 3, 1e-4f);
  EXPECT_NEAR(world.y, 1, 1e-4f);
  EXPECT_NEAR(world.z, 3, 1e-4f);
  // From the screen's middle {270, 480} at scale 0.5: 200 to the right gives 100 pixels, 100 down
  // gives 50.
  EXPECT_TRUE(Near(r.ScreenCenter(), {270 + 100, 480 + 50}, 1e-3f)) << "screen centre";
}

TEST(NestedCanvas, IsDrawnOnceAsPartOfTheOuterCanvas) {
  UiTestScene ui;
  Canvas& outer = ui.MakeCanvas();
  RectTransform& panel = ui.MakeRect("panel", outer.GetEntity(), {.position = {100, 0}});
  panel.GetEntity().AddComponent<Canvas>();
  Image& image = ui.MakeImage("image", panel.GetEntity(), {.size = {10, 10}});
  Batch2D batch;
  batch.Begin({1080, 1920});
  ui.scene->System<UiSystem>().DrawInto(batch);
  EXPECT_EQ(batch.QuadCount(), 1u);
  // The inner canvas is not listed; drawing it by itself as well would give the image's quad
  // twice.
  EXPECT_EQ(ui.scene->System<UiSystem>().Canvases().size(), 1u);
  EXPECT_TRUE(Near(image.Rect().ScreenCenter(), {640, 960}, 1e-3f)) << "drawn where the outer canvas puts it";
  bool warned = false;
  for (const std::string& l : ui.log) warned |= l.find("canvases do not nest") != std::string::npos;
  EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace tg::test
