// The rig's input: the scroll wheel's zoom bounds, free-look drags with their
// gain, clamp and screen-fraction convention, the presses that do not begin
// a drag, and onCameraMove at the release.
#include <gtest/gtest.h>

#include "CameraWorld.h"

namespace tg::camera_testing {
namespace {

struct ZoomCase {
  float fieldOfView;
  float scroll;
  float expected;
};

TEST(CameraZoom, TheWheelChangesTheMainCamerasFieldOfViewWithin45And100) {
  // One unit of scroll is worth 10 degrees, and scrolling forward narrows the view. So 60 becomes
  // 50, while 50 would become 40 and stops at 45; 95 scrolled by -1 would reach 105 and stops at
  // 100.
  const ZoomCase cases[] = {
      {60, 1, 50}, {50, 1, 45}, {95, -1, 100}, {70, -0.5f, 75}, {100, -3, 100}, {45, 2, 45},
  };
  for (const ZoomCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.fieldOfView) + " scrolled by " + std::to_string(c.scroll));
    CameraWorld world;
    world.MakeRig();
    world.camera->fieldOfView = c.fieldOfView;
    world.Scroll(c.scroll);
    EXPECT_FLOAT_EQ(world.camera->fieldOfView, c.expected);
    // A frame without scrolling must not apply the last wheel movement again.
    world.Frames(1);
    EXPECT_FLOAT_EQ(world.camera->fieldOfView, c.expected) << "no wheel, no change";
  }
}

TEST(CameraZoom, WithoutAMainCameraTheWheelIsLoggedAndIgnored) {
  CameraWorld world;
  world.MakeRig();
  // A disabled camera does not count as the main one, so the rig finds nothing to zoom.
  world.camera->SetEnabled(false);
  world.Scroll(1);
  EXPECT_TRUE(world.Logged("no main camera to zoom"));
}

// A rig at the origin looking along +Z at a wall on the scenery layer, with
// the gain `axis`.
CameraController& FreeLookRig(CameraWorld& world, Vec3 axis) {
  // A drag begins only when the press hits a solid collider on raycastLayers, so the wall has to
  // be there before the tests press.
  world.MakeWall();
  return world.MakeRig([&](CameraController& r) {
    r.freeLookAxis = axis;
    r.raycastLayers = LayerMask::Of({CameraWorld::kSceneryLayer});
  });
}

Vec3 Offset(const CameraController& rig) { return CameraWorld::StateVec(rig, "freeLookOffset"); }

// The shift is the dragged fraction of the screen times the gain: from 0.25 to 0.75 it is 0.5 * 2
// = 1, and on to 1.0 it is 0.75 * 2 = 1.5.
TEST(CameraFreeLook, HalfTheScreenToTheRightWithGainTwoShiftsByOneAndStopsAtTwo) {
  CameraWorld world;
  CameraController& rig = FreeLookRig(world, {2, 0, 0});
  world.Press(world.Pixels(0.25f, 0.5f));
  EXPECT_TRUE(CameraWorld::State(rig)["isDragging"].get<bool>());
  world.MoveTo(world.Pixels(0.75f, 0.5f));
  EXPECT_NEAR(Offset(rig).x, 1, 1e-5f);
  EXPECT_EQ(Offset(rig).y, 0);
  world.MoveTo(world.Pixels(1.0f, 0.5f));
  EXPECT_NEAR(Offset(rig).x, 1.5f, 1e-5f);
  world.Release();

  // The shift outlives the release: 1.5 plus a full-width 2 would be 3.5, and is held at 2.
  world.Drag(world.Pixels(0, 0.5f), world.Pixels(1, 0.5f));
  EXPECT_FLOAT_EQ(Offset(rig).x, 2) << "clamped";
  // A full drag back takes off 2 and lands on 0. Had the unclamped 3.5 been kept, 1.5 would be
  // left.
  world.Drag(world.Pixels(1, 0.5f), world.Pixels(0, 0.5f));
  EXPECT_NEAR(Offset(rig).x, 0, 1e-5f) << "the clamp keeps no debt";
  // Two more drags to the left would add up to -4, so the limit holds on the negative side too.
  world.Drag(world.Pixels(1, 0.5f), world.Pixels(0, 0.5f));
  world.Drag(world.Pixels(1, 0.5f), world.Pixels(0, 0.5f));
  EXPECT_FLOAT_EQ(Offset(rig).x, -2);
}

TEST(CameraFreeLook, DraggingUpRaisesTheLookPoint) {
  // The pointer reports y downward; the rig's fractions count upward.
  CameraWorld world;
  CameraController& rig = FreeLookRig(world, {0, 2, 0});
  world.Press(world.Pixels(0.5f, 0.75f));
  EXPECT_NEAR(CameraWorld::StateVec(rig, "mousePos").y, 0.25f, 1e-5f);
  // Counted upward, the pointer goes from 0.25 to 0.75, so the shift is 0.5 * 2 = +1.
  world.MoveTo(world.Pixels(0.5f, 0.25f));
  EXPECT_NEAR(Offset(rig).y, 1, 1e-5f);
  world.Release();
}

TEST(CameraFreeLook, TheShiftMovesTheLookPointInTheLookTargetsFrame) {
  CameraWorld world;
  world.MakeWall();
  world.target->SetPosition({0, 0, 10});
  world.target->SetEulerAngles({0, 180, 0});  // its right is world -X
  CameraController& rig = world.MakeRig([&](CameraController& r) {
    r.freeLookAxis = {2, 0, 0};
    r.raycastLayers = LayerMask::Of({CameraWorld::kSceneryLayer});
    r.followTarget = world.target;
    r.lookTarget = world.target;
    // With no follow axis the rig stays at the origin, so the expected directions below are simply
    // the positions of the look point.
    r.followAxis = Vec3(0);
    // Fast enough for the rig to finish turning within the single frame each check allows.
    r.lookSpeed = 100;
  });
  world.Frames(1);
  EXPECT_LT(Angle(rig.GetEntity().Rotation(), LookRotation({0, 0, 10})), 0.01f);
  world.Press(world.Pixels(0.25f, 0.5f));
  world.MoveTo(world.Pixels(0.75f, 0.5f));  // one unit along the target's right
  world.Frames(1);
  // The target stands at (0, 0, 10) and its right is -X, so a shift of 1 gives (-1, 0, 10). A
  // shift along the world's axes would give (1, 0, 10).
  EXPECT_LT(Angle(rig.GetEntity().Rotation(), LookRotation({-1, 0, 10})), 0.01f);
}

TEST(CameraFreeLook, SwitchedOffDragsDoNothing) {
  CameraWorld world;
  CameraController& rig = FreeLookRig(world, {2, 2, 0});
  // Both gains are non-zero and the wall can be hit, so only this switch keeps the offset at zero.
  rig.freeLook = false;
  world.Drag(world.Pixels(0.25f, 0.25f), world.Pixels(0.75f, 0.75f));
  EXPECT_EQ(Offset(rig), Vec3(0));
}

struct RefusedPress {
  const char* name;
  // Applied after a first, successful drag, so that each case refuses a press while the view is
  // already shifted.
  std::function<void(CameraWorld&, CameraController&)> arrange;
};

TEST(CameraFreeLook, PressesThatDoNotBeginADragStillReportAMovedViewAtTheRelease) {
  const RefusedPress cases[] = {
      {"the press misses the raycast layers",
       [](CameraWorld&, CameraController& rig) { rig.raycastLayers = LayerMask::Of({5}); }},
      {"only a trigger volume is hit",
       [](CameraWorld& world, CameraController&) {
         world.scene->Find("wall")->GetComponent<BoxCollider>()->isTrigger = true;
       }},
      {"an item is being dragged", [](CameraWorld& world, CameraController&) {
         world.MakeVehicle(Vec3(0)).isDragging = true;
       }},
  };
  for (const RefusedPress& c : cases) {
    SCOPED_TRACE(c.name);
    CameraWorld world;
    CameraController& rig = FreeLookRig(world, {2, 0, 0});
    MoveListener listener;
    rig.onCameraMove.Add(&listener, &MoveListener::OnCameraMove);

    // Leaves a shift of 1 behind. A release reports whenever the offset is not zero, whether or
    // not its own press began a drag, so the refused press below needs this earlier shift to be
    // reported.
    world.Drag(world.Pixels(0.25f, 0.5f), world.Pixels(0.75f, 0.5f));
    EXPECT_NEAR(Offset(rig).x, 1, 1e-5f);
    EXPECT_EQ(listener.calls, 1);

    c.arrange(world, rig);
    world.Press(world.Pixels(0.25f, 0.5f));
    EXPECT_FALSE(CameraWorld::State(rig)["isDragging"].get<bool>());
    world.MoveTo(world.Pixels(0.75f, 0.5f));
    EXPECT_NEAR(Offset(rig).x, 1, 1e-5f) << "the view does not move";
    world.Release();
    EXPECT_EQ(listener.calls, 2) << "the release reports the earlier shift again";
  }
}

TEST(CameraFreeLook, ReleasesReportOnlyAShiftedViewAndOnlyToSubscribers) {
  CameraWorld world;
  CameraController& rig = FreeLookRig(world, {2, 0, 0});
  MoveListener listener;
  rig.onCameraMove.Add(&listener, &MoveListener::OnCameraMove);

  // A tap, and a drag straight up with no vertical gain: no shift.
  world.Drag(world.Pixels(0.5f, 0.5f), world.Pixels(0.5f, 0.5f));
  // Half the screen times a vertical gain of 0 is still 0, so the release has nothing to report.
  world.Drag(world.Pixels(0.5f, 0.75f), world.Pixels(0.5f, 0.25f));
  EXPECT_EQ(listener.calls, 0);

  world.Press(world.Pixels(0.25f, 0.5f));
  // The view has already shifted by 0.25 * 2 = 0.5 here, yet the event waits for the release.
  world.MoveTo(world.Pixels(0.5f, 0.5f));
  EXPECT_EQ(listener.calls, 0) << "not while the pointer is held";
  world.Release();
  EXPECT_EQ(listener.calls, 1);

  // The tutorial unsubscribes in its handler; later releases find nobody.
  rig.onCameraMove.Remove(&listener, &MoveListener::OnCameraMove);
  // The offset grows from 0.5 to 0.7, so this release would be reported if anyone were still
  // subscribed.
  world.Drag(world.Pixels(0.5f, 0.5f), world.Pixels(0.6f, 0.5f));
  EXPECT_EQ(listener.calls, 1);
  // A release that nobody listens to is normal and must not be logged.
  EXPECT_TRUE(world.lines.empty());
}

}  // namespace
}  // namespace tg::camera_testing
