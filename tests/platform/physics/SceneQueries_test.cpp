/*
 * Exercises rays, sphere overlaps, layer lookups and gravity through the Physics calls that take a
 * scene. Every test starts with two static boxes on the +z axis, already ticked once, and most of
 * them read the world without ticking again. Entity moves reach the queries only with a tick or an
 * explicit sync, so a test that moves something must choose one of the two before it expects new
 * distances.
 */
#include <algorithm>

#include "PhysicsSceneFixture.h"

namespace tg::test {
namespace {

// Along +z: a trigger volume "slot" at z = 5 on layer 14 and a solid "wall"
// at z = 10 on layer 3.
class SceneQueries : public PhysicsSceneTest {
 protected:
  void SetUp() override {
    engine.layerNames[14] = "Items";
    slot = &StaticBox("slot", Vec3(0, 0, 5), Vec3(1), true);
    slot->SetLayer(14);
    wall = &StaticBox("wall", Vec3(0, 0, 10), Vec3(1));
    wall->SetLayer(3);
    Ticks(1);
  }
  Entity* slot = nullptr;
  Entity* wall = nullptr;
};

TEST_F(SceneQueries, RaycastFirstHitWithAndWithoutTriggers) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(*scene, Ray{Vec3(0), Vec3(0, 0, 1)}, hit, kUnlimited, LayerMask::All(),
                               QueryTriggers::Include));
  EXPECT_EQ(hit.entity, slot);
  EXPECT_EQ(hit.collider, slot->GetComponent<Collider>());
  // The slot is 1 unit deep around z = 5, so its near face is at 5 - 0.5 = 4.5.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3);
  ASSERT_TRUE(Physics::Raycast(*scene, Vec3(0), Vec3(0, 0, 1), hit, kUnlimited, LayerMask::All(), QueryTriggers::Ignore));
  EXPECT_EQ(hit.entity, wall);
  EXPECT_NEAR(hit.point.z, 9.5f, 1e-3);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4);
  // A reach of 2 ends before the nearest face at 4.5, so the trigger treatment makes no difference
  // here.
  EXPECT_FALSE(Physics::Raycast(*scene, Vec3(0), Vec3(0, 0, 1), hit, 2));
}

TEST_F(SceneQueries, LayerNamesAndMasks) {
  EXPECT_EQ(Physics::NameToLayer(*scene, "Items"), 14);
  EXPECT_EQ(Physics::NameToLayer(*scene, "Nothing"), -1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(*scene, Vec3(0), Vec3(0, 0, 1), hit, kUnlimited, Physics::GetMask(*scene, {"Items"})));
  EXPECT_EQ(hit.entity, slot);
  ASSERT_TRUE(Physics::Raycast(*scene, Vec3(0), Vec3(0, 0, 1), hit, kUnlimited, LayerMask::Of({3})));
  EXPECT_EQ(hit.entity, wall);
}

TEST_F(SceneQueries, OverlapSphereByMaskAndTriggerTreatment) {
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->GetEntity().Name());
    std::sort(out.begin(), out.end());
    return out;
  };
  // The sphere spans z = 4.5 to 10.5. Its centre is 2 units from the facing sides of both boxes,
  // at 5.5 and 9.5, well inside the radius of 3. Names are sorted so that the order of the results
  // does not matter.
  EXPECT_EQ(names(Physics::OverlapSphere(*scene, Vec3(0, 0, 7.5f), 3)), (std::vector<std::string>{"slot", "wall"}));
  EXPECT_EQ(names(Physics::OverlapSphere(*scene, Vec3(0, 0, 7.5f), 3, LayerMask::All(), QueryTriggers::Ignore)),
            (std::vector<std::string>{"wall"}));
  EXPECT_EQ(names(Physics::OverlapSphere(*scene, Vec3(0, 0, 7.5f), 3, LayerMask::Of({14}))),
            (std::vector<std::string>{"slot"}));
}

TEST_F(SceneQueries, MovedCollidersAreSeenAfterTheNextTickOrASync) {
  wall->SetPosition(Vec3(0, 0, 20));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(*scene, Vec3(0), Vec3(0, 0, 1), hit, kUnlimited, LayerMask::Of({3})));
  // The ray still meets the old face at 9.5, because nothing has carried the move into the physics
  // world yet. After the sync below, the face is at 20 - 0.5 = 19.5.
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3);
  Physics::SyncTransforms(*scene);
  ASSERT_TRUE(Physics::Raycast(*scene, Vec3(0), Vec3(0, 0, 1), hit, kUnlimited, LayerMask::Of({3})));
  EXPECT_NEAR(hit.distance, 19.5f, 1e-3);
}

TEST_F(SceneQueries, GravityIsSettablePerScene) {
  Physics::SetGravity(*scene, Vec3(0, -20, 0));
  EXPECT_EQ(Physics::Gravity(*scene), Vec3(0, -20, 0));
  Entity& ball = Make("ball", Vec3(0, 10, 0));
  ball.AddComponent<Rigidbody>();
  Ticks(1);
  // The ball starts at rest and has no collider, so one tick of gravity is all that can change its
  // velocity.
  EXPECT_NEAR(ball.GetComponent<Rigidbody>()->Velocity().y, -20 * kFixedTick, 1e-5);
}

}  // namespace
}  // namespace tg::test
