#include <cmath>

#include "WorldFixture.h"

namespace tg::test {
namespace {

class WorldContacts : public WorldTest {
 protected:
  // Ground: a static 10x1x10 box whose top face is at y = 0.
  void SetUp() override { ground = StaticBox(Vec3(0, -0.5f, 0), Vec3(10, 1, 10)); }
  ColliderId ground;
};

TEST_F(WorldContacts, DroppedSphereReportsPointNormalAndImpactSpeed) {
  BodyId ball = Body(Vec3(0, 3, 0));
  ColliderId sphere = AttachShape(ball, Shape::Sphere(0.5f));
  const ContactReport* r = StepUntilContact(100);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE((r->a == sphere && r->b == ground) || (r->a == ground && r->b == sphere));
  ASSERT_FALSE(r->points.empty());
  EXPECT_NEAR(r->points[0].point.x, 0, 1e-3);
  // Found within one tick of travel (about 0.14 units) of the surface.
  EXPECT_NEAR(r->points[0].point.y, 0, 0.15);
  Vec3 n = NormalToward(*r, 0, sphere);
  EXPECT_NEAR(n.y, 1, 1e-4);
  // Falling 2.5 units: sqrt(2 g h), within one tick of gravity.
  EXPECT_NEAR(r->relativeSpeed, std::sqrt(2 * 9.81f * 2.5f), 9.81f * kFixedTick * 1.5f);
}

TEST_F(WorldContacts, RestingContactBeginsOnce) {
  AttachShape(Body(Vec3(0, 1, 0)), Shape::Sphere(0.5f));
  int begins = 0;
  for (int i = 0; i < 200; ++i) {
    world.Step();
    begins += static_cast<int>(world.ContactReports().size());
  }
  EXPECT_EQ(begins, 1);
}

TEST_F(WorldContacts, KinematicCapsuleTouchingStaticBoxReportsWithoutPushing) {
  // A wall 1 unit thick whose left face is at x = 1; a capsule of radius 0.5
  // slides toward it at 2.5 units per second.
  ColliderId wall = StaticBox(Vec3(1.5f, 1, 0), Vec3(1, 2, 2));
  BodyId mover = Body(Vec3(-2, 1, 0), BodyType::Kinematic);
  ColliderId capsule = AttachShape(mover, Shape::Capsule(0.5f, 2));
  const ContactReport* found = nullptr;
  float x = -2;
  for (int i = 0; i < 100 && !found; ++i) {
    x += 0.05f;
    world.SetPose(mover, Pose{Vec3(x, 1, 0), kIdentity});
    world.Step();
    for (const ContactReport& r : world.ContactReports())
      if ((r.a == capsule && r.b == wall) || (r.a == wall && r.b == capsule)) found = &r;
  }
  ASSERT_NE(found, nullptr);
  EXPECT_NEAR(found->relativeSpeed, 2.5f, 1e-3);
  ASSERT_FALSE(found->points.empty());
  EXPECT_NEAR(NormalToward(*found, 0, capsule).x, -1, 1e-3);
  EXPECT_NEAR(found->points[0].point.x, 1, 0.05);
  // The capsule goes where it is told, even into the wall.
  world.SetPose(mover, Pose{Vec3(1.2f, 1, 0), kIdentity});
  world.Step();
  EXPECT_NEAR(world.GetPose(mover).position.x, 1.2f, 1e-6);
}

TEST_F(WorldContacts, KinematicBodyPushesDynamicBody) {
  BodyId ball = Body(Vec3(0, 0.5f, 0));
  AttachShape(ball, Shape::Sphere(0.5f));
  BodyId pusher = Body(Vec3(-2, 0.5f, 0), BodyType::Kinematic);
  AttachShape(pusher, Shape::Box(Vec3(1)));
  for (int i = 0; i < 50; ++i) {
    world.SetPose(pusher, Pose{Vec3(-2 + 0.04f * static_cast<float>(i + 1), 0.5f, 0), kIdentity});
    world.Step();
  }
  EXPECT_GT(world.GetPose(ball).position.x, 0.4f);
}

TEST_F(WorldContacts, ColliderOfACompoundBodyIsNamedInTheReport) {
  // A body with two spheres side by side; only the one below x = 2 hangs
  // lower and lands first.
  BodyId body = Body(Vec3(0, 2, 0));
  AttachShape(body, Shape::Sphere(0.5f), 0, false, Vec3(-1, 0, 0));
  ColliderId low = AttachShape(body, Shape::Sphere(0.5f), 0, false, Vec3(1, -1, 0));
  const ContactReport* r = StepUntilContact(100);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->a == low || r->b == low);
}

TEST_F(WorldContacts, StaticSolidsNeverReport) {
  StaticBox(Vec3(0, 0, 0), Vec3(1));  // overlaps the ground
  Steps(3);
  EXPECT_TRUE(world.ContactReports().empty());
}

}  // namespace
}  // namespace tg::test
