// The rig's motion in the late frame tick: the follow goal per axis and in
// third person, the 1000 snap, the critically damped follow with its kept
// velocity, the turn toward the look point, the vehicle as default target,
// and standing still at time scale 0.
#include <gtest/gtest.h>

#include "CameraWorld.h"
#include "support/Near.h"

namespace tg::camera_testing {
namespace {

using testing_support::Near;

// Checks where the camera rig stands and how it is turned after a known number of frames. A test
// places the target, authors the rig's fields in MakeRig's callback, which runs before the rig's
// node is activated, then advances the world. The resulting pose is compared with a goal worked
// out by hand, or with a SmoothDamp or Slerp path stepped alongside. Targets and fields may also
// change between frames, and the next frame takes them up.
struct GoalCase {
  const char* name;
  // Weight of the follow per axis: a target x of 4 at weight 0.5 gives 2, and weight 0 leaves the
  // rig's own coordinate, here height 3. The third-person case reaches height 12 despite a y
  // weight of 0, so the weights do not hold it back there.
  Vec3 followAxis;
  bool thirdPerson;
  float targetYaw;
  // Target plus offset: (4+0, 7+5, 20-10) = (4, 12, 10). In third person a yaw of 90 turns the
  // offset (0, 5, -10) into (-10, 5, 0), giving (-6, 12, 20).
  Vec3 expected;
};

TEST(CameraMotion, SnapSpeedPutsTheRigOnTheGoalOfEachAxis) {
  // Target at (4, 7, 20), offset (0, 5, -10), the rig starting at (0, 3, 0).
  const GoalCase cases[] = {
      {"all axes", {1, 1, 1}, false, 0, {4, 12, 10}},
      {"height kept", {1, 0, 1}, false, 0, {4, 3, 10}},
      {"scaled x", {0.5f, 1, 1}, false, 0, {2, 12, 10}},
      {"the target's turn ignored", {1, 1, 1}, false, 90, {4, 12, 10}},
      {"third person turns the offset", {1, 0, 1}, true, 90, {-6, 12, 20}},
  };
  for (const GoalCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world per case, so no position or follow velocity carries over from the case before.
    CameraWorld world;
    world.target->SetPosition({4, 7, 20});
    world.target->SetEulerAngles({0, c.targetYaw, 0});
    CameraController& rig = world.MakeRig([&](CameraController& r) {
      r.followTarget = world.target;
      r.followSpeed = 1000;
      r.followOffset = {0, 5, -10};
      r.followAxis = c.followAxis;
      r.thirdPerson = c.thirdPerson;
    });
    rig.GetEntity().SetPosition({0, 3, 0});
    world.Frames(1);
    EXPECT_TRUE(Near(rig.GetEntity().Position(), c.expected));
  }
}

// From (0, 5, 10), looking at the target at (0, 0, 20) would pitch the rig down without any yaw,
// so a match with the target's yaw of 30 has to come from the copy.
TEST(CameraMotion, SnapCopiesTheLookTargetsRotationInsteadOfLookingAtIt) {
  CameraWorld world;
  world.target->SetPosition({0, 0, 20});
  world.target->SetEulerAngles({0, 30, 0});
  CameraController& rig = world.MakeRig([&](CameraController& r) {
    r.followTarget = world.target;
    r.lookTarget = world.target;
    r.followSpeed = 1000;
    r.followOffset = {0, 5, -10};
  });
  world.Frames(1);
  EXPECT_LT(Angle(rig.GetEntity().Rotation(), world.target->Rotation()), 0.01f);

  // A second pose shows that the copy is repeated after the first frame. The offset stays unturned
  // by the yaw of -45: (3, 0, 40) + (0, 5, -10) = (3, 5, 30).
  world.target->SetPosition({3, 0, 40});
  world.target->SetEulerAngles({10, -45, 0});
  world.Frames(1);
  EXPECT_TRUE(Near(rig.GetEntity().Position(), {3, 5, 30}));
  EXPECT_LT(Angle(rig.GetEntity().Rotation(), world.target->Rotation()), 0.01f);
}

TEST(CameraMotion, FollowIsACriticallyDampedSpringWithKeptVelocity) {
  CameraWorld world;
  world.target->SetPosition({0, 0, 10});
  CameraController& rig = world.MakeRig([&](CameraController& r) {
    r.followTarget = world.target;
    r.followSpeed = 4;  // a quarter of a second of smoothing
  });
  Vec3 expected(0), velocity(0);
  for (int frame = 0; frame < 5; ++frame) {
    world.Frames(1);
    // SmoothDamp updates velocity in place, so the same variable has to live across the loop;
    // resetting it each frame would give a slower path than the rig's.
    expected = SmoothDamp(expected, Vec3(0, 0, 10), velocity, 0.25f, CameraWorld::kDt);
    EXPECT_TRUE(Near(rig.GetEntity().Position(), expected));
  }
  // Rules out a pass in which the rig and the expected path both stand still.
  EXPECT_GT(rig.GetEntity().Position().z, 0.5f);
  EXPECT_TRUE(Near(CameraWorld::StateVec(rig, "velocity"), velocity));
  // Three seconds are twelve smoothing times of 0.25, enough to settle within the looser
  // tolerance.
  world.Run(3);
  EXPECT_TRUE(Near(rig.GetEntity().Position(), {0, 0, 10}, 1e-2f));
}

TEST(CameraMotion, TurnsTowardTheLookPointWithTheLookOffsetTurnedByTheFollowTarget) {
  CameraWorld world;
  Entity& follow = world.scene->CreateEntity("follow");
  follow.SetEulerAngles({0, 90, 0});
  world.target->SetPosition({0, 0, 10});
  CameraController& rig = world.MakeRig([&](CameraController& r) {
    r.followTarget = &follow;
    r.lookTarget = world.target;
    r.followAxis = Vec3(0);  // the rig stays where it is
    r.lookOffset = {0, 0, 10};  // turned by the follow target: +X
    r.lookSpeed = 100;         // a whole turn within one frame
  });
  // The offset (0, 0, 10) turned by yaw 90 becomes (10, 0, 0); added to the target at (0, 0, 10)
  // it gives the look point (10, 0, 10).
  world.Frames(1);
  EXPECT_TRUE(Near(rig.GetEntity().Position(), Vec3(0)));
  EXPECT_LT(Angle(rig.GetEntity().Rotation(), LookRotation({10, 0, 10})), 0.01f);

  // The look axes flatten the direction.
  rig.lookOffset = Vec3(0);
  rig.lookAxis = {1, 0, 1};
  // Unflattened, this direction would pitch up by 45 degrees. With y dropped it is (0, 0, 10),
  // which is the identity rotation.
  world.target->SetPosition({0, 10, 10});
  world.Frames(1);
  EXPECT_LT(Angle(rig.GetEntity().Rotation(), kIdentity), 0.01f);
}

TEST(CameraMotion, TurnRateIsLookSpeedTimesTenPerSecond) {
  CameraWorld world;
  world.target->SetPosition({10, 0, 0});
  CameraController& rig = world.MakeRig([&](CameraController& r) {
    r.followTarget = world.target;
    r.lookTarget = world.target;
    r.followAxis = Vec3(0);
    r.lookSpeed = 3;  // 3 x 10 x 1/60: half way each frame
  });
  Quat expected = kIdentity;
  for (int frame = 0; frame < 3; ++frame) {
    world.Frames(1);
    // Each step halves what is left of the 90 degrees, so the yaw runs 45, 67.5, 78.75.
    expected = Slerp(expected, LookRotation({1, 0, 0}), 0.5f);
    EXPECT_LT(Angle(rig.GetEntity().Rotation(), expected), 0.01f);
  }
}

TEST(CameraMotion, StandsStillAtTimeScaleZero) {
  CameraWorld world;
  world.target->SetPosition({5, 0, 10});
  CameraController& rig = world.MakeRig([&](CameraController& r) {
    r.followTarget = world.target;
    r.lookTarget = world.target;
  });
  // Stops the clock while the rig is still on its way, so it holds a velocity that must not carry
  // it further.
  world.Frames(3);
  const Vec3 position = rig.GetEntity().Position();
  const Quat rotation = rig.GetEntity().Rotation();
  world.engine.time.timeScale = 0;
  world.target->SetPosition({-5, 2, 30});
  world.Frames(10);
  EXPECT_TRUE(Near(rig.GetEntity().Position(), position));
  EXPECT_LT(Angle(rig.GetEntity().Rotation(), rotation), 1e-3f);
}

TEST(CameraMotion, UnsetTargetsBecomeTheVehicleWhenStarted) {
  CameraWorld world;
  // Has to exist before the rig's first frame, by which the empty follow target is filled from
  // Player::instance.
  Player& vehicle = world.MakeVehicle({3, 0, 7});
  CameraController& rig = world.MakeRig([&](CameraController& r) {
    r.lookTarget = world.target;  // authored: kept
    r.followSpeed = 1000;
    r.followOffset = {0, 5, -10};
  });
  world.Frames(1);
  EXPECT_EQ(rig.followTarget.Get(), &vehicle.GetEntity());
  EXPECT_EQ(rig.lookTarget.Get(), world.target);
  EXPECT_TRUE(Near(rig.GetEntity().Position(), {3, 5, -3}));
}

TEST(CameraMotion, WithoutTargetsTheRigStaysAndDestroyedTargetsStopIt) {
  CameraWorld world;
  CameraController& rig = world.MakeRig();
  rig.GetEntity().SetPosition({1, 2, 3});
  world.Frames(2);
  EXPECT_TRUE(Near(rig.GetEntity().Position(), {1, 2, 3}));

  world.target->SetPosition({0, 0, 50});
  // Targets given after the rig has started are followed as well. With no offset set, the goal is
  // the target's own position.
  rig.followTarget = world.target;
  rig.lookTarget = world.target;
  rig.followSpeed = 1000;
  world.Frames(1);
  EXPECT_TRUE(Near(rig.GetEntity().Position(), {0, 0, 50}));
  world.scene->Destroy(*world.target);
  world.Frames(2);
  // The reference reads as empty once its entity is destroyed, and the rig keeps its last position
  // without logging anything.
  EXPECT_FALSE(rig.followTarget);
  EXPECT_TRUE(Near(rig.GetEntity().Position(), {0, 0, 50}));
  EXPECT_TRUE(world.lines.empty());
}

}  // namespace
}  // namespace tg::camera_testing
