/*
 * Follows bodies and colliders through their life in a physics world: falling, resting, sleeping,
 * being disabled, moved between bodies and destroyed. The tests set up a small scene, step it a
 * fixed number of ticks and compare poses, handle validity or the number of logged lines. Most use
 * the fixture's world, while the resting heights and the random pile build worlds of their own so
 * that runs cannot affect each other.
 */
#include <cmath>
#include <cstring>
#include <random>

#include "WorldFixture.h"

namespace tg::test {
namespace {

class WorldBodies : public WorldTest {};

TEST_F(WorldBodies, BodyAddedWhileRunningFalls) {
  StaticBox(Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
  // The world has already been stepping when the body is added, so the body must join a running
  // simulation.
  Steps(25);
  BodyId b = Body(Vec3(0, 10, 0));
  AttachShape(b, Shape::Box(Vec3(1)));
  Steps(50);  // one second
  const float y = world.GetPose(b).position.y;
  // Free fall for one second covers about 4.9 units, leaving the box near y = 5.1 and still clear
  // of the ground. The tolerance leaves room for integration in steps.
  EXPECT_NEAR(y, 10 - 0.5f * 9.81f, 0.25f);
  Steps(200);
  EXPECT_NEAR(world.GetPose(b).position.y, 0.5f, 0.02f);  // resting on the ground
}

TEST_F(WorldBodies, BodyWithoutCollidersFallsToo) {
  BodyId b = Body(Vec3(0));
  Steps(50);
  EXPECT_LT(world.GetPose(b).position.y, -4);
}

TEST_F(WorldBodies, ShapesRestAtTheirHeight) {
  struct Case {
    const char* name;
    Shape shape;
    float restY;
  };
  std::vector<Vec3> cube;
  // Bits 0, 1 and 2 of i choose the signs of x, y and z, so i = 5 gives (0.5, -0.5, 0.5).
  for (int i = 0; i < 8; ++i) cube.push_back(Vec3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f));
  cube.push_back(Vec3(0));  // an inner vertex, dropped from the hull
  // The ground's top is at y = 0, so restY is the distance from the shape's centre to its lowest
  // point. A capsule's 3 is its full height: upright it rests at 1.5, lying along x at its radius
  // of 0.5.
  const Case cases[] = {
      {"box", Shape::Box(Vec3(2, 1, 2)), 0.5f},
      {"sphere", Shape::Sphere(0.75f), 0.75f},
      {"capsule", Shape::Capsule(0.5f, 3), 1.5f},
      {"capsule along x", Shape::Capsule(0.5f, 3, 0), 0.5f},
      {"convex mesh", Shape::ConvexMesh(cube), 0.5f + 0.01f},  // hull margin
  };
  for (const Case& c : cases) {
    PhysicsWorld w;
    // The test:: prefix is needed because the fixture's members of the same name hide the free
    // functions that take a world.
    test::StaticBox(w, Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    BodyId b = MakeBody(w, Vec3(0, 3, 0));
    test::AttachShape(w, b, c.shape);
    w.SetAngularDrag(b, 5);  // settle without rolling away
    for (int i = 0; i < 300; ++i) w.Step();
    EXPECT_NEAR(w.GetPose(b).position.y, c.restY, 0.03f) << c.name;
  }
}

TEST_F(WorldBodies, RestingBodyFallsAsleepAndAPushWakesIt) {
  StaticBox(Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
  BodyId b = Body(Vec3(0, 0.5f, 0));
  AttachShape(b, Shape::Box(Vec3(1)));
  Steps(300);
  EXPECT_TRUE(world.IsSleeping(b));
  world.AddForce(b, Vec3(0, 5, 0), ForceMode::VelocityChange);
  // The push wakes the body at once, before any step has run.
  EXPECT_FALSE(world.IsSleeping(b));
  world.Step();
  EXPECT_GT(world.GetPose(b).position.y, 0.5f);
}

TEST_F(WorldBodies, UnusableShapeIsLoggedAndTakesNoPart) {
  StaticBox(Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
  BodyId b = Body(Vec3(0, 1, 0));
  // A mesh without vertices still yields a collider handle; the problem shows as a log line and as
  // a body that nothing holds up.
  ColliderId c = AttachShape(b, Shape::ConvexMesh({}));
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("no vertices"), std::string::npos);
  Steps(50);
  EXPECT_LT(world.GetPose(b).position.y, 0);  // fell through the ground
  // The third argument is the capsule's axis, and 7 names none, so this is logged too. The handle
  // stays valid after the refused shape.
  world.SetShape(c, Shape::Capsule(1, 2, 7));
  EXPECT_EQ(logLines.size(), 2u);
  EXPECT_TRUE(world.IsValid(c));
}

TEST_F(WorldBodies, StaleHandlesAreLoggedAndIgnored) {
  BodyId b = Body(Vec3(0));
  ColliderId c = AttachShape(b, Shape::Sphere(1));
  world.DestroyBody(b);
  EXPECT_FALSE(world.IsValid(b));
  EXPECT_TRUE(world.IsValid(c));           // the collider stays, static
  EXPECT_TRUE(world.Body(c).IsNull());
  // This call logs the first line. The first DestroyCollider below succeeds and the second one, on
  // a handle now stale, logs the other.
  world.SetVelocity(b, Vec3(1));
  world.DestroyCollider(c);
  world.DestroyCollider(c);
  EXPECT_EQ(logLines.size(), 2u);
  BodyId reused = Body(Vec3(0));
  // The new body takes over the freed index, yet the old handle must stay invalid, so an index
  // alone does not identify a body.
  EXPECT_EQ(reused.index, b.index);
  EXPECT_FALSE(world.IsValid(b));
}

TEST_F(WorldBodies, DisabledBodyStandsStill) {
  BodyId b = Body(Vec3(0));
  AttachShape(b, Shape::Sphere(1));
  world.SetEnabled(b, false);
  Steps(10);
  EXPECT_EQ(world.GetPose(b).position, Vec3(0));
  world.SetEnabled(b, true);
  Steps(10);
  EXPECT_LT(world.GetPose(b).position.y, 0);
}

TEST_F(WorldBodies, ColliderMovesBetweenBodiesAndBackToStatic) {
  BodyId a = Body(Vec3(0, 0, 0), BodyType::Kinematic);
  BodyId b = Body(Vec3(10, 0, 0), BodyType::Kinematic);
  ColliderId c = AttachShape(a, Shape::Sphere(0.5f), 0, false, Vec3(0, 1, 0));
  EXPECT_EQ(world.WorldPose(c).position, Vec3(0, 1, 0));
  // The pose is relative to the body given: (10, 0, 0) plus (0, 2, 0). With a null body, as
  // further down, it is a world pose.
  world.Attach(c, b, Pose{Vec3(0, 2, 0), kIdentity});
  EXPECT_EQ(world.Body(c), b);
  EXPECT_EQ(world.WorldPose(c).position, Vec3(10, 2, 0));
  world.Attach(c, BodyId{}, Pose{Vec3(3, 3, 3), kIdentity});
  EXPECT_TRUE(world.Body(c).IsNull());
  RayHit hit;
  ASSERT_TRUE(world.Raycast(Vec3(3, 10, 3), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider, c);
  // The sphere's top is at 3 + 0.5 = 3.5, which is 6.5 below the ray's start at y = 10.
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3);
}

// A pile of boxes, spheres and capsules dropped at seeded random places.
std::vector<Pose> RunPile(unsigned seed) {
  PhysicsWorld w;
  test::StaticBox(w, Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> spread(-2, 2);
  std::vector<BodyId> bodies;
  for (int i = 0; i < 40; ++i) {
    // The index i % 3 picks both mass and shape: boxes weigh 1, spheres 2 and capsules 3.
    BodyId b = MakeBody(w, Vec3(spread(rng), 1 + i * 0.6f, spread(rng)), BodyType::Dynamic, 1 + (i % 3));
    const Shape shapes[] = {Shape::Box(Vec3(0.8f)), Shape::Sphere(0.4f), Shape::Capsule(0.3f, 1.2f)};
    test::AttachShape(w, b, shapes[i % 3]);
    bodies.push_back(b);
  }
  for (int t = 0; t < 500; ++t) {
    if (t == 100) w.AddExplosionForce(bodies[0], 50, Vec3(0), 10, 1, ForceMode::Impulse);
    w.Step();
  }
  std::vector<Pose> out;
  for (BodyId b : bodies) out.push_back(w.GetPose(b));
  return out;
}

TEST_F(WorldBodies, SameSceneGivesBitIdenticalPlacementsAfter500Ticks) {
  std::vector<Pose> first = RunPile(7);
  std::vector<Pose> second = RunPile(7);
  ASSERT_EQ(first.size(), second.size());
  // Comparing bytes is stricter than comparing values, since even 0 and -0 would differ.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Pose)), 0);
  std::vector<Pose> other = RunPile(8);
  // Another seed must give another result, which shows that the comparison can tell two runs
  // apart.
  EXPECT_NE(std::memcmp(first.data(), other.data(), first.size() * sizeof(Pose)), 0);
}

}  // namespace
}  // namespace tg::test
