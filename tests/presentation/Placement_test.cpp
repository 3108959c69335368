/*
 * Checks components that place, turn or scale their entity from something else: a target, the
 * player's vehicle, the main camera or the camera's view. One of them instead turns its own
 * placement into a plane for a material. Each test authors an inactive entity, activates it,
 * advances a known number of frames and compares the transform or the material value. With frames
 * of 1/60 s, the speeds are chosen so that the result after a given frame can be worked out by
 * hand. Missing targets, materials and renderers are covered as well.
 */
#include <gtest/gtest.h>

#include "PresentationWorld.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/CameraFacingBillboard.h"
#include "presentation/ClippingPlane.h"
#include "presentation/FollowTransform.h"
#include "presentation/LookAtTarget.h"
#include "presentation/MatchTransform.h"
#include "presentation/SpriteFill.h"

namespace tg::presentation_testing {
namespace {

// --- FollowTransform

class FollowTransformTest : public ::testing::Test {
 protected:
  // The target is active from the start, while the follower stays inactive so that each test can
  // finish its settings first.
  FollowTransformTest() {
    target.SetActive(true);
  }
  FollowTransform& MakeFollower(float moveSpeed) {
    FollowTransform& f = follower.AddComponent<FollowTransform>();
    f.target = &target;
    // Only z is followed; x and y must keep the follower's own 1 and 2 although the target stands
    // at 5, 5.
    f.moveAxis = Vec3(0, 0, 1);
    f.moveSpeed = moveSpeed;
    return f;
  }

  // The two entities below are made by this world during member initialisation, so it must stay
  // declared before them.
  PresentationWorld world;
  Entity& target = world.Make("target", Vec3(5, 5, 10));
  Entity& follower = world.Make("follower", Vec3(1, 2, 0));
};

// The goal is one unit behind the target, z = 10 - 1 = 9. Each frame covers the fraction moveSpeed
// / 60 of what is left, so the first step is 9 * 2 / 60 = 0.3, and after 360 more frames the rest
// is far below the tolerance.
TEST_F(FollowTransformTest, ApproachesTheGoalBehindTheTargetOnTheChosenAxisOnly) {
  MakeFollower(2);
  follower.SetActive(true);
  world.Frames(1);
  const float firstZ = follower.Position().z;
  EXPECT_GT(firstZ, 0);
  EXPECT_LT(firstZ, 1);
  world.Run(6);
  EXPECT_TRUE(Near(follower.Position(), Vec3(1, 2, 9), 1e-3f));
}

// A fraction of 2 has to be limited to 1, or the follower would shoot past the goal to z = 18.
TEST_F(FollowTransformTest, AFastApproachSnapsOntoTheGoalInOneFrame) {
  MakeFollower(120);  // 2 per frame at 60 frames per second
  follower.SetActive(true);
  world.Frames(1);
  EXPECT_EQ(follower.Position(), Vec3(1, 2, 9));
}

// At speed 30 a frame covers half the way, 9 * 0.5 = 4.5. A second move would have reached 6.75,
// so two frames are enough to tell one move from two.
TEST_F(FollowTransformTest, OnceMovesASingleTimeAndRemovesItself) {
  FollowTransform& f = MakeFollower(30);
  f.once = true;
  follower.SetActive(true);
  world.Frames(2);
  EXPECT_TRUE(Near(follower.Position(), Vec3(1, 2, 4.5f), 1e-3f));
  EXPECT_EQ(follower.GetComponent<FollowTransform>(), nullptr);
  world.Frames(5);
  EXPECT_TRUE(Near(follower.Position(), Vec3(1, 2, 4.5f), 1e-3f));
}

// The target's forward is +X after the turn, so the follower faces -X. The turn is complete after
// one frame, though moveSpeed is only 1.
TEST_F(FollowTransformTest, FollowRotationFacesAgainstTheTargetsForward) {
  FollowTransform& f = MakeFollower(1);
  f.followRotation = true;
  target.SetEulerAngles(Vec3(0, 90, 0));
  follower.SetActive(true);
  world.Frames(1);
  EXPECT_TRUE(Near(follower.Forward(), Vec3(-1, 0, 0), 1e-3f));
}

// Each pass has a world of its own, because the target is destroyed in it. The Ref becomes false
// once its entity is gone, which makes it usable for asking whether the follower survived.
TEST_F(FollowTransformTest, TheTargetsEndStopsOrDestroysTheFollower) {
  for (bool destroyWithTarget : {false, true}) {
    PresentationWorld w;
    Entity& t = w.Make("target", Vec3(0, 0, 10));
    t.SetActive(true);
    Entity& e = w.Make("follower");
    FollowTransform& f = e.AddComponent<FollowTransform>();
    f.target = &t;
    f.moveSpeed = 1;
    f.destroyWithTarget = destroyWithTarget;
    e.SetActive(true);
    w.Frames(2);
    // Taken while the follower surely lives: it may be freed with the target.
    Ref<Entity> follower(&e);
    w.scene->Destroy(t);
    w.Frames(2);
    EXPECT_EQ(static_cast<bool>(follower), !destroyWithTarget);
    if (!follower) continue;
    const Vec3 at = follower->Position();
    w.Frames(2);
    EXPECT_EQ(follower->Position(), at) << "it stops where it was";
  }
}

TEST(FollowTransformVehicleTest, WithoutATargetFollowsTheVehicle) {
  PresentationWorld world;
  Entity& vehicle = world.Make("Player", Vec3(0, 0, 20));
  // The vehicle stays inactive in this test, so the instance the follower falls back on is
  // assigned by hand.
  Player::instance = &vehicle.AddComponent<Player>();
  Entity& e = world.Make("shadow");
  // Speed 60 is a fraction of 1 per frame, so a single frame reaches the goal, one unit behind the
  // vehicle at 20.
  e.AddComponent<FollowTransform>().moveSpeed = 60;
  e.SetActive(true);
  world.Frames(1);
  EXPECT_TRUE(Near(e.Position(), Vec3(0, 0, 19), 1e-3f));
}

// --- LookAtTarget

class LookAtTargetTest : public ::testing::Test {
 protected:
  LookAtTarget& MakeLooker() {
    LookAtTarget& l = looker.AddComponent<LookAtTarget>();
    l.target = &target;
    return l;
  }
  PresentationWorld world;
  Entity& target = world.Make("target", Vec3(10, 0, 0));
  Entity& looker = world.Make("turret");
};

// A frame turns 1000 / 60 = 16.67 degrees. Of the 90 needed, five frames cover 83.3 and leave 6.7;
// the sixth must be cut short to end on the aim, hence the exact comparison.
TEST_F(LookAtTargetTest, TurnsAtAThousandDegreesPerSecondAtTheFreshSpeed) {
  target.SetActive(true);
  MakeLooker();
  looker.SetActive(true);
  const Quat aim = LookRotation(Vec3(1, 0, 0));
  world.Frames(1);
  EXPECT_NEAR(Angle(looker.Rotation(), aim), 90 - 1000.0f / 60, 0.05f);
  world.Frames(4);
  EXPECT_GT(Angle(looker.Rotation(), aim), 1.0f) << "five frames are not enough";
  world.Frames(1);
  EXPECT_EQ(looker.Rotation(), aim) << "the sixth lands exactly on the aim";
}

// The target lies 45 degrees up. A zero y in lookAxis removes the height from the direction, (0,
// 10, 10) becoming (0, 0, 10), so the looker stays level. Ten frames would be ample for the tilt
// to show.
TEST_F(LookAtTargetTest, AZeroLookAxisKeepsItUprightButInstantIgnoresIt) {
  target.SetPosition(Vec3(0, 10, 10));
  target.SetActive(true);
  for (bool instant : {false, true}) {
    LookAtTarget& l = MakeLooker();
    l.lookAxis = Vec3(1, 0, 1);
    l.instant = instant;
    looker.SetActive(true);
    world.Frames(10);
    if (instant) {
      EXPECT_TRUE(Near(looker.Forward(), glm::normalize(Vec3(0, 1, 1)), 1e-3f)) << "tilts toward the target";
    } else {
      EXPECT_TRUE(Near(looker.Forward(), Vec3(0, 0, 1), 1e-3f)) << "stays level";
    }
    // Undo this pass completely: two lookers on one entity would both turn it, and a leftover
    // rotation would hide a missing turn. The reference l is dead after the removal.
    looker.SetActive(false);
    looker.RemoveComponent(l);
    looker.SetRotation(kIdentity);
  }
}

TEST_F(LookAtTargetTest, LookNowSnapsAndADestroyedTargetStopsTheTurn) {
  target.SetActive(true);
  LookAtTarget& l = MakeLooker();
  // With no turning speed, the aim reached below can only come from LookNow.
  l.lookSpeed = 0;
  looker.SetActive(true);
  world.Frames(1);
  l.LookNow();
  EXPECT_TRUE(Near(looker.Forward(), Vec3(1, 0, 0), 1e-3f));
  // The speed is restored so that a looker still holding the destroyed target would visibly turn
  // away from identity.
  l.lookSpeed = 10;
  world.scene->Destroy(target);
  world.Frames(1);
  looker.SetRotation(kIdentity);
  world.Frames(3);
  EXPECT_EQ(looker.Rotation(), kIdentity);
}

TEST(LookAtCameraTest, LooksAtTheMainCamera) {
  PresentationWorld world;
  Entity& e = world.Make("sign", Vec3(0, 0, 10));
  LookAtTarget& l = e.AddComponent<LookAtTarget>();
  l.lookAtCamera = true;
  l.instant = true;
  e.SetActive(true);
  world.Frames(1);
  EXPECT_TRUE(Near(e.Forward(), Vec3(0, 0, -1), 1e-3f));
}

// --- MatchTransform, CameraFacingBillboard, ClippingPlane

TEST(MatchTransformTest, CopiesThePlacementWithTheOffsetTurnedButNotScaled) {
  PresentationWorld world;
  Entity& target = world.Make("target", Vec3(1, 2, 3));
  target.SetEulerAngles(Vec3(0, 90, 0));
  target.SetLocalScale(Vec3(5));
  target.SetActive(true);
  Entity& e = world.Make("copy");
  MatchTransform& m = e.AddComponent<MatchTransform>();
  m.target = &target;
  m.offset = Vec3(0, 0, 2);
  e.SetActive(true);
  world.Frames(1);
  EXPECT_TRUE(Near(e.Position(), Vec3(3, 2, 3), 1e-3f));
  EXPECT_TRUE(Near(e.Forward(), Vec3(1, 0, 0), 1e-3f));
}

// The entity starts away from the origin, so a fallback to a zero position would be noticed.
TEST(MatchTransformTest, WithoutATargetEveryFrameIsLoggedAndNothingMoves) {
  PresentationWorld world;
  Entity& e = world.Make("copy", Vec3(4, 0, 0));
  e.AddComponent<MatchTransform>();
  e.SetActive(true);
  world.Frames(2);
  EXPECT_EQ(e.Position(), Vec3(4, 0, 0));
  EXPECT_TRUE(world.Logged("MatchTransform"));
}

// The label copies the camera's orientation and does not aim at its position: standing at +X, it
// looks further along the camera's view, not back at the camera. Up is compared too, because
// forward alone says nothing about roll.
TEST(CameraFacingBillboardTest, FacesTheWayTheCameraLooksWithItsRoll) {
  PresentationWorld world;
  world.camera->GetEntity().SetEulerAngles(Vec3(20, 90, 30));
  Entity& e = world.Make("label", Vec3(10, 0, 0));
  e.AddComponent<CameraFacingBillboard>();
  e.SetActive(true);
  world.Frames(1);
  const Entity& cam = world.camera->GetEntity();
  EXPECT_TRUE(Near(e.Forward(), cam.Forward(), 1e-3f));
  EXPECT_TRUE(Near(e.Up(), cam.Up(), 1e-3f));
}

struct PlaneCase {
  Vec3 position;
  Vec3 euler;
  Vec4 plane;
};

// The plane is the up axis n with w = -dot(n, position). In the second case the roll turns up to
// -X, so w = -(-1 * 3) = 3; in the third up is +Z, and only z = 5 counts, not the height of 1.
TEST(ClippingPlaneTest, SendsThePlaneThroughTheNodeAlongItsUpAxis) {
  const PlaneCase cases[] = {
      {{0, 2, 0}, {0, 0, 0}, {0, 1, 0, -2}},
      {{3, 0, 0}, {0, 0, 90}, {-1, 0, 0, 3}},
      {{0, 1, 5}, {90, 0, 0}, {0, 0, 1, -5}},
  };
  for (const PlaneCase& c : cases) {
    PresentationWorld world;
    Entity& e = world.Make("water", c.position);
    e.SetEulerAngles(c.euler);
    auto mat = std::make_shared<Material>("clip");
    e.AddComponent<ClippingPlane>().mat = mat;
    e.SetActive(true);
    world.Frames(1);
    const Vec4 got = mat->GetVector("_Plane");
    EXPECT_LT(glm::length(got - c.plane), 1e-4f) << got.x << " " << got.y << " " << got.z << " " << got.w;
  }
}

TEST(ClippingPlaneTest, WithoutAMaterialEveryFrameIsLogged) {
  PresentationWorld world;
  Entity& e = world.Make("water");
  e.AddComponent<ClippingPlane>();
  e.SetActive(true);
  world.Frames(2);
  EXPECT_TRUE(world.Logged("ClippingPlane"));
}

// --- SpriteFill

struct FillCase {
  bool fillX, fillY;
  float scaleMulti;
  Vec3 scaleBefore;
  Vec3 scaleAfter;
};

// The expected scales imply a sprite of 2 x 4 units, so filling gives 5.625 / 2 = 2.8125 and 10 /
// 4 = 2.5. An axis that is not filled keeps its old scale, and both are then multiplied by
// scaleMulti. The old z is dropped: it becomes scaleMulti itself, as the 9 turning into 1 shows.
TEST(SpriteFillTest, StretchesToTheOrthographicView) {
  // A camera of size 5 over a 1080 x 1920 screen sees 5.625 x 10 units.
  const FillCase cases[] = {
      {true, true, 1, Vec3(1), Vec3(2.8125f, 2.5f, 1)},
      {false, true, 2, Vec3(3), Vec3(6, 5, 2)},
      {true, false, 1, Vec3(1, 7, 9), Vec3(2.8125f, 7, 1)},
      {false, false, 0.5f, Vec3(4), Vec3(2, 2, 0.5f)},
  };
  for (const FillCase& c : cases) {
    PresentationWorld world;
    world.camera->orthographic = true;
    world.camera->orthographicSize = 5;
    Entity& e = world.Make("backdrop", Vec3(0, 0, 10));
    e.SetLocalScale(c.scaleBefore);
    auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(200, 400, "sky"));
    e.AddComponent<SpriteRenderer>().sprite = sprite;
    SpriteFill& fill = e.AddComponent<SpriteFill>();
    fill.fillX = c.fillX;
    fill.fillY = c.fillY;
    fill.scaleMulti = c.scaleMulti;
    e.SetActive(true);
    world.Frames(1);
    EXPECT_TRUE(Near(e.LocalScale(), c.scaleAfter, 1e-4f)) << c.fillX << c.fillY;
  }
}

// The multiplier of 3 would change the scale even without any filling, so an unchanged 1 shows
// that the whole step was skipped.
TEST(SpriteFillTest, WithoutASpriteRendererNothingChanges) {
  PresentationWorld world;
  Entity& e = world.Make("backdrop");
  SpriteFill& fill = e.AddComponent<SpriteFill>();
  fill.fillX = fill.fillY = true;
  fill.scaleMulti = 3;
  e.SetActive(true);
  world.Frames(1);
  EXPECT_EQ(e.LocalScale(), Vec3(1));
}

}  // namespace
}  // namespace tg::presentation_testing
