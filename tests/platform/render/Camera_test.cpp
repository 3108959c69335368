/*
 * Checks which camera of a scene counts as the main one, and that a Camera converts points with
 * its entity's current placement and the engine's current screen size.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "RenderTestScene.h"

namespace tg {
namespace {

class CameraTest : public ::testing::Test, protected test::RenderTestScene {
 protected:
  Camera& AddCamera(const std::string& name, const std::string& tag = "Untagged") {
    Entity& e = scene->CreateEntity(name);
    e.SetTag(tag);
    return e.AddComponent<Camera>();
  }
};

TEST_F(CameraTest, MainCameraIsTheFirstTaggedOneElseTheFirstEnabled) {
  EXPECT_EQ(Camera::Main(*scene), nullptr);
  Camera& plain = AddCamera("overlay");
  EXPECT_EQ(Camera::Main(*scene), &plain);
  Camera& tagged = AddCamera("Main Camera", "MainCamera");
  Camera& second = AddCamera("Other Main", "MainCamera");
  EXPECT_EQ(Camera::Main(*scene), &tagged);
  // Switching off the component and, below, deactivating its entity both take a camera out of the
  // choice; with no tagged one left, the untagged camera is chosen again.
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::Main(*scene), &second);
  second.GetEntity().SetActive(false);
  EXPECT_EQ(Camera::Main(*scene), &plain);
}

TEST_F(CameraTest, ConversionsUseTheEntityPlacementAndTheEngineScreen) {
  Camera& cam = AddCamera("Main Camera", "MainCamera");
  cam.GetEntity().SetPosition({0, 10, 0});
  // The pitch turns forward to -Y and up to +Z, so from a height of 10 the screen centre at depth
  // 10 is the world origin.
  cam.GetEntity().SetRotation(FromEuler({90, 0, 0}));  // looking straight down
  EXPECT_EQ(cam.ScreenSize(), Vec2(540, 960));
  Vec3 below = cam.ScreenToWorldPoint({270, 480, 10});
  EXPECT_NEAR(glm::distance(below, Vec3(0, 0, 0)), 0, 1e-4f);
  // The top of the screen (small y) lies toward the camera's up, here +Z.
  EXPECT_GT(cam.ScreenToWorldPoint({270, 0, 10}).z, 1);
  Ray r = cam.ScreenPointToRay({270, 480, 0});
  EXPECT_NEAR(glm::distance(r.direction, Vec3(0, -1, 0)), 0, 1e-5f);
  Vec3 s = cam.WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(s.x, 270, 1e-3f);
  EXPECT_NEAR(s.y, 480, 1e-3f);
  EXPECT_NEAR(s.z, 10, 1e-4f);
  // A new screen resolution is picked up at once.
  GetScreen().SetResolution(1080, 1920, true);
  EXPECT_EQ(cam.ScreenSize(), Vec2(1080, 1920));
  // The origin stays at the centre, which is now 1080 / 2 = 540, without any call on the camera.
  EXPECT_NEAR(cam.WorldToScreenPoint({0, 0, 0}).x, 540, 1e-3f);
}

}  // namespace
}  // namespace tg
