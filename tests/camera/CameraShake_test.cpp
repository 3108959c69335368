// Shaking the main camera: one shake at a time, none when switched off, and
// the camera back in place when it ends.
#include <gtest/gtest.h>

#include "CameraWorld.h"
#include "platform/tween/TweenSystem.h"

namespace tg::camera_testing {
namespace {

// Checks that ShakeCamera plays a single tween on the main camera's node, a child of the rig, and
// leaves the rig's own rotation alone. The tests watch the scene's tween manager to see whether a
// shake was accepted, and measure the camera's local rotation against identity, its pose at rest.
TEST(CameraShake, ShakesTheMainCameraOnceAtATime) {
  CameraWorld world;
  CameraController& rig = world.MakeRig();
  Entity& cameraNode = world.camera->GetEntity();
  TweenManager& tweens = Tweens(*world.scene);

  rig.ShakeCamera(3, 0.5f);
  EXPECT_TRUE(tweens.IsTweening(&cameraNode));
  EXPECT_EQ(tweens.Count(), 1u);
  float largest = 0;
  for (int frame = 0; frame < 10; ++frame) {
    world.Frames(1);
    largest = std::max(largest, Angle(cameraNode.LocalRotation(), kIdentity));
    // If this call were accepted, its strength of 30 could break the bound below, and its 5
    // seconds would outlast the run that follows.
    rig.ShakeCamera(30, 5);  // refused while the first one runs
  }
  EXPECT_EQ(tweens.Count(), 1u);
  EXPECT_GT(largest, 0.1f);
  // Three axes at up to 3 degrees each combine to about 3 x 1.73 = 5.2 degrees.
  EXPECT_LE(largest, 3 * std::sqrt(3.0f) + 0.01f) << "within the strength on each axis";
  EXPECT_LT(Angle(rig.GetEntity().Rotation(), kIdentity), 1e-4f) << "the rig itself does not shake";

  world.Run(0.5f);
  EXPECT_FALSE(tweens.IsTweening(&cameraNode));
  EXPECT_LT(Angle(cameraNode.LocalRotation(), kIdentity), 0.01f) << "back where it was";
  rig.ShakeCamera(3, 0.1f);
  EXPECT_TRUE(tweens.IsTweening(&cameraNode)) << "a new shake once the last has ended";
}

TEST(CameraShake, AnyRunningTweenOfTheCameraRefusesTheShake) {
  CameraWorld world;
  CameraController& rig = world.MakeRig();
  Entity& cameraNode = world.camera->GetEntity();
  TweenManager& tweens = Tweens(*world.scene);
  // This tween moves the height and not the rotation, but it sits on the same node, and that alone
  // blocks the shake.
  tweens.Play(EntityTween::LocalY(cameraNode).To(1).Over(1).Delay(0.5f));
  rig.ShakeCamera(3, 0.5f);
  EXPECT_EQ(tweens.Count(), 1u) << "a tween waiting in its delay counts as running";
}

TEST(CameraShake, DisableShakeTurnsItOff) {
  CameraWorld world;
  CameraController& rig = world.MakeRig([](CameraController& r) { r.disableShake = true; });
  rig.ShakeCamera(3, 0.5f);
  // Five frames are far less than half a second, so a shake that had started would still be
  // counted.
  world.Frames(5);
  EXPECT_EQ(Tweens(*world.scene).Count(), 0u);
  EXPECT_LT(Angle(world.camera->GetEntity().LocalRotation(), kIdentity), 1e-4f);
}

}  // namespace
}  // namespace tg::camera_testing
