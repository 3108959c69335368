/*
 * Checks the mapping between screen and world points in both directions, the rays cast through
 * screen points and the volume the camera sees. A screen point holds pixels from the top left in x
 * and y and the depth along the camera's forward axis in z, so it needs its depth to be turned
 * back into a world point. Expected values come from the trigonometry of a 540 x 960 view.
 */
#include "platform/render/CameraProjection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/Near.h"

namespace tg {
namespace {

using testing_support::Near;

// Position and rotation keep their defaults, which the cases below rely on as the origin looking
// along +Z.
CameraProjection Portrait() {
  CameraProjection c;
  c.screenSize = {540, 960};
  c.fieldOfView = 60;
  return c;
}

TEST(CameraProjection, ScreenCentreAndEdgesMapToTheViewVolume) {
  CameraProjection c = Portrait();
  // About 5.77; half the width is that times 540 / 960, about 3.25.
  const float half = 10 * std::tan(30 * kDeg2Rad);  // half height at depth 10
  struct Case {
    Vec3 screen, world;
  } cases[] = {
      {{270, 480, 10}, {0, 0, 10}},
      {{270, 0, 10}, {0, half, 10}},  // top edge (screen y counts down)
      {{0, 480, 10}, {-half * 540 / 960, 0, 10}},
      {{540, 960, 10}, {half * 540 / 960, -half, 10}},
  };
  for (const Case& k : cases) {
    EXPECT_TRUE(Near(c.ScreenToWorldPoint(k.screen), k.world, 1e-3f));
    EXPECT_TRUE(Near(c.WorldToScreenPoint(k.world), k.screen, 1e-3f));
  }
}

TEST(CameraProjection, TurnedAndMovedCamerasRoundTripScreenPoints) {
  CameraProjection c = Portrait();
  c.position = {3, 2, -7};
  c.rotation = FromEuler({20, 90, 0});
  for (Vec3 s : {Vec3(10, 20, 1), Vec3(270, 480, 5), Vec3(530, 900, 40)}) {
    EXPECT_TRUE(Near(c.WorldToScreenPoint(c.ScreenToWorldPoint(s)), s, 2e-3f));
  }
  // Yaw 90 looks along +X: the centre at depth 5 lies ahead along the camera's forward.
  EXPECT_TRUE(Near(c.ScreenToWorldPoint({270, 480, 5}), c.position + c.rotation * Vec3(0, 0, 5), 1e-3f));
}

TEST(CameraProjection, PointsBehindTheCameraHaveNegativeDepth) {
  CameraProjection c = Portrait();
  // The depth is signed, so its sign tells a point behind the camera from one ahead.
  EXPECT_LT(c.WorldToScreenPoint({0, 0, -4}).z, 0);
  EXPECT_NEAR(c.WorldToScreenPoint({1, 1, 4}).z, 4, 1e-5f);
}

TEST(CameraProjection, RayThroughAScreenPointPassesThroughTheWorldPointUnderIt) {
  CameraProjection c = Portrait();
  c.position = {0, 5, -10};
  c.rotation = FromEuler({30, 0, 0});
  Vec3 target{1.5f, 0.5f, 3};
  Ray ray = c.ScreenPointToRay(c.WorldToScreenPoint(target));
  EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
  // The ray starts on the near plane.
  EXPECT_NEAR(glm::dot(ray.origin - c.position, c.rotation * kForward), c.nearClipPlane, 1e-4f);
  // With a unit direction, the dot product is the distance along the ray to the spot nearest the
  // target, so the ray passes through the target only if GetPoint returns it.
  float along = glm::dot(target - ray.origin, ray.direction);
  EXPECT_TRUE(Near(ray.GetPoint(along), target, 2e-3f));
  // Through the centre the ray is the camera's forward axis.
  Ray centre = c.ScreenPointToRay({270, 480, 0});
  EXPECT_TRUE(Near(centre.direction, c.rotation * kForward, 1e-5f));
}

TEST(CameraProjection, OrthographicSizeIsHalfTheVisibleHeight) {
  CameraProjection c;
  c.orthographic = true;
  c.orthographicSize = 5;
  c.screenSize = {1080, 1920};
  // Half the width is 5 x 1080 / 1920 = 2.8125, whatever the depth.
  EXPECT_TRUE(Near(c.ScreenToWorldPoint({1080, 0, 3}), {5 * 1080.0f / 1920, 5, 3}, 1e-3f));
  EXPECT_TRUE(Near(c.WorldToScreenPoint({0, -5, 8}), {540, 1920, 8}, 1e-3f));
  Ray r = c.ScreenPointToRay({0, 1920, 0});
  // Even from a corner the ray runs parallel to the forward axis; only its origin shifts.
  EXPECT_TRUE(Near(r.direction, kForward, 1e-3f));
  EXPECT_TRUE(Near(r.origin, {-5 * 1080.0f / 1920, -5, c.nearClipPlane}, 1e-3f));
}

TEST(CameraProjection, ViewVolumeKeepsWhatTheCameraSees) {
  CameraProjection c = Portrait();
  c.farClipPlane = 100;
  // Taken once the far plane is set, since the cases at 99.5 and 150 depend on it.
  Frustum f = c.ViewVolume();
  struct Case {
    Vec3 center, extents;
    bool visible;
  } cases[] = {
      {{0, 0, 10}, {0.5f, 0.5f, 0.5f}, true},    // ahead
      {{0, 0, -10}, {0.5f, 0.5f, 0.5f}, false},  // behind
      {{0, 0, 150}, {1, 1, 1}, false},           // past the far plane
      {{0, 0, 99.5f}, {1, 1, 1}, true},          // straddles the far plane
      {{40, 0, 10}, {1, 1, 1}, false},           // off to the side
      {{4.5f, 0, 10}, {1.5f, 1, 1}, true},       // pokes in from the side
      {{0, 0, 0}, {500, 500, 500}, true},        // encloses the camera
  };
  // At depth 10 the view reaches x = 3.25 or so: the box at 4.5 with extent 1.5 starts at 3 and
  // pokes in, the one at 40 starts at 39.
  for (const Case& k : cases) {
    Bounds b{k.center, k.extents};
    EXPECT_EQ(f.Intersects(b), k.visible) << k.center.x << "," << k.center.y << "," << k.center.z;
  }
  EXPECT_TRUE(f.Contains({0, 0, 1}));
  // Nearer than the near plane, which lies between 0.1 and 1.
  EXPECT_FALSE(f.Contains({0, 0, 0.1f}));
}

}  // namespace
}  // namespace tg
