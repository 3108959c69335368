/*
 * Checks rays and sphere overlaps directly on a physics world: nearest hit, reach, layer masks,
 * trigger treatment and disabled colliders. A trigger volume stands in front of a solid wall, so
 * which of the two a ray reports shows what the filters let through. Few tests step the world,
 * since queries must see colliders and body poses as they are at the moment of the call.
 */
#include <algorithm>

#include "WorldFixture.h"

namespace tg::test {
namespace {

// Along +z from the origin: a 1-unit trigger volume at z = 5 on layer 2 and
// a 1-unit solid box at z = 10 on layer 3.
class WorldQueries : public WorldTest {
 protected:
  void SetUp() override {
    volume = StaticBox(Vec3(0, 0, 5), Vec3(1), 2, true);
    wall = StaticBox(Vec3(0, 0, 10), Vec3(1), 3);
  }
  ColliderId volume, wall;
};

TEST_F(WorldQueries, RaycastFirstHitWithAndWithoutTriggers) {
  struct Case {
    QueryTriggers triggers;
    bool worldHitsTriggers;
    bool expectVolume;
  };
  // Include and Ignore are each paired with the opposite world setting, to show that they override
  // it. Default follows the world setting in both rows.
  const Case cases[] = {
      {QueryTriggers::Include, false, true},  {QueryTriggers::Ignore, true, false},
      {QueryTriggers::Default, true, true},   {QueryTriggers::Default, false, false},
  };
  for (const Case& c : cases) {
    world.SetQueriesHitTriggers(c.worldHitsTriggers);
    RayHit hit;
    // The direction has length 2, yet distances must come back in world units, so it has to be
    // normalized first.
    ASSERT_TRUE(world.Raycast(Vec3(0), Vec3(0, 0, 2), hit, kUnlimited, kAllLayers, c.triggers));
    EXPECT_EQ(hit.collider, c.expectVolume ? volume : wall);
    const float face = c.expectVolume ? 4.5f : 9.5f;
    EXPECT_NEAR(hit.distance, face, 1e-3);
    EXPECT_NEAR(hit.point.z, face, 1e-3);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4);
  }
}

TEST_F(WorldQueries, RaycastStopsAtMaxDistanceAndMask) {
  RayHit hit;
  // The volume's near face is at 4.5: a reach of 4 misses it and a reach of 5 finds it.
  EXPECT_FALSE(world.Raycast(Vec3(0), Vec3(0, 0, 1), hit, 4));
  EXPECT_TRUE(world.Raycast(Vec3(0), Vec3(0, 0, 1), hit, 5));
  EXPECT_FALSE(world.Raycast(Vec3(0), Vec3(0, 0, 1), hit, kUnlimited, 1u << 5));
  ASSERT_TRUE(world.Raycast(Vec3(0), Vec3(0, 0, 1), hit, kUnlimited, 1u << 3));
  EXPECT_EQ(hit.collider, wall);
  EXPECT_FALSE(world.Raycast(Vec3(0), Vec3(0, 0, -1), hit));
  // A reach of 0 is a plain miss and logs nothing, unlike the zero direction below, which is
  // logged.
  EXPECT_FALSE(world.Raycast(Vec3(0), Vec3(0, 0, 1), hit, 0));
  EXPECT_TRUE(logLines.empty());
  EXPECT_FALSE(world.Raycast(Vec3(0), Vec3(0), hit));
  EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(WorldQueries, RaycastNamesTheChildColliderOfABody) {
  BodyId body = Body(Vec3(5, 0, 0), BodyType::Kinematic);
  AttachShape(body, Shape::Sphere(0.5f), 0, false, Vec3(0, 0, -1));
  ColliderId far = AttachShape(body, Shape::Box(Vec3(1)), 4, false, Vec3(0, 0, 1));
  RayHit hit;
  ASSERT_TRUE(world.Raycast(Vec3(5, 0, 20), Vec3(0, 0, -1), hit));
  EXPECT_EQ(hit.collider, far);
  // The box child is centred at z = 1 with its face at 1.5, and 20 - 1.5 = 18.5. The sphere behind
  // it ends at z = -0.5, hence 20.5 for the masked ray.
  EXPECT_NEAR(hit.distance, 18.5f, 1e-3);
  // Masked out, the far child lets the ray reach the near one behind it.
  ASSERT_TRUE(world.Raycast(Vec3(5, 0, 20), Vec3(0, 0, -1), hit, kUnlimited, 1u << 0));
  EXPECT_NEAR(hit.distance, 20.5f, 1e-3);
}

TEST_F(WorldQueries, QueriesSeeBodiesMovedSinceTheLastStep) {
  BodyId body = Body(Vec3(0, 50, 0), BodyType::Kinematic);
  ColliderId solid = AttachShape(body, Shape::Sphere(0.5f));
  ColliderId sensor = AttachShape(body, Shape::Sphere(1), 0, true, Vec3(0, 0, 3));
  world.Step();
  // No step follows this move, so the queries themselves have to pick up the new pose. It puts the
  // solid sphere's near side at z = 1.5 and the sensor's centre at z = 5.
  world.SetPose(body, Pose{Vec3(20, 0, 2), kIdentity});  // away from the volume and the wall
  RayHit hit;
  ASSERT_TRUE(world.Raycast(Vec3(20, 0, 0), Vec3(0, 0, 1), hit, kUnlimited, kAllLayers, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider, solid);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3);
  // The solid sphere ends at z = 2.5, so this small probe can touch nothing but the sensor.
  std::vector<ColliderId> found = world.OverlapSphere(Vec3(20, 0, 5), 0.1f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], sensor);
}

TEST_F(WorldQueries, RaycastSkipsDisabledColliders) {
  world.SetEnabled(volume, false);
  RayHit hit;
  ASSERT_TRUE(world.Raycast(Vec3(0), Vec3(0, 0, 1), hit, kUnlimited, kAllLayers, QueryTriggers::Include));
  EXPECT_EQ(hit.collider, wall);
}

TEST_F(WorldQueries, OverlapSphereListsEveryColliderInsideByMaskAndTriggers) {
  // The ball is dynamic but the world is not stepped, so it stays at z = 7. It shares layer 3 with
  // the wall, so it remains the one result of the last query, whose sphere ends at 9.4, before the
  // wall's face at 9.5.
  ColliderId nearBall = AttachShape(Body(Vec3(0, 0, 7)), Shape::Sphere(0.5f), 3);
  StaticBox(Vec3(0, 0, 20), Vec3(1), 3);  // out of reach
  auto has = [](const std::vector<ColliderId>& v, ColliderId c) { return std::find(v.begin(), v.end(), c) != v.end(); };

  // From z = 7 the volume is 1.5 away and the wall 2.5, both within 3; the box at z = 20 is 12.5
  // away.
  std::vector<ColliderId> all = world.OverlapSphere(Vec3(0, 0, 7), 3, kAllLayers, QueryTriggers::Include);
  EXPECT_EQ(all.size(), 3u);
  EXPECT_TRUE(has(all, volume) && has(all, wall) && has(all, nearBall));

  std::vector<ColliderId> solids = world.OverlapSphere(Vec3(0, 0, 7), 3, kAllLayers, QueryTriggers::Ignore);
  EXPECT_EQ(solids.size(), 2u);
  EXPECT_FALSE(has(solids, volume));

  std::vector<ColliderId> layer2 = world.OverlapSphere(Vec3(0, 0, 7), 3, 1u << 2, QueryTriggers::Include);
  ASSERT_EQ(layer2.size(), 1u);
  EXPECT_EQ(layer2[0], volume);

  // A sphere that ends short of the wall's face does not overlap it.
  EXPECT_TRUE(world.OverlapSphere(Vec3(0, 0, 7.5f), 1.9f, 1u << 3).size() == 1u);
}

TEST_F(WorldQueries, OverlapSphereFindsAColliderThatContainsIt) {
  // The box spans x = 40 to 60, so its surface is 10 units from the probe's centre. Overlap must
  // therefore count the inside of a shape, not just its surface.
  ColliderId big = StaticBox(Vec3(50, 0, 0), Vec3(20), 6);
  std::vector<ColliderId> found = world.OverlapSphere(Vec3(50, 0, 0), 0.5f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], big);
}

}  // namespace
}  // namespace tg::test
