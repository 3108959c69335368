// The retry of a failed level in the same scene: the vehicle that flew apart
// is put back together and rides the fresh level clone like a new one.
#include <gtest/gtest.h>

#include <cmath>

#include "VehicleWorld.h"

namespace tg::vehicle_testing {
namespace {

// A node's place in the hierarchy and its local pose. The pointers own nothing and stay usable
// across the retry because the same vehicle nodes are mended, not replaced.
struct Placement {
  Entity* node;
  Entity* parent;
  int sibling;
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

std::vector<Placement> PlacementsOf(Entity& root) {
  std::vector<Placement> out;
  root.Walk(true, [&](Entity& e) {
    out.push_back({&e, e.Parent(), e.SiblingIndex(), e.LocalPosition(), e.LocalRotation(), e.LocalScale()});
    return true;
  });
  return out;
}

TEST(PlayerRetry, RetryMendsTheDeadVehicleForTheFreshLevelClone) {
  VehicleWorld world({.slots = 4, .playerSlots = 3, .moveSpeed = 3});
  world.Frames(1);
  Player& p = world.Vehicle();
  // Taken before the level starts, so it holds the undamaged layout that the retry has to restore.
  const std::vector<Placement> authored = PlacementsOf(world.VehicleNode());
  world.StartLevel();
  world.Drag("Gun", 0);
  world.Drag("Cannon", 1);
  // Three upgrades give the retry something to undo: slot 3 shown, maximum health 6, capacity 125
  // and a speed of 3 + 3 * 0.2 = 3.6.
  p.CheckpointEnter();
  p.Upgrade("upgrade_Slot");
  p.CheckpointEnter();
  p.Upgrade("upgrade_Health");
  p.CheckpointEnter();
  p.Upgrade("upgrade_Energy");
  ASSERT_TRUE(world.Slot(3).ActiveSelf());
  world.Run(1.2f);
  p.Damage(1);  // invincible for the next 3 s
  p.Die();
  // Gives the loose parts time to move away, so that matching placements later prove a real
  // repair.
  world.Run(1.2f);
  ASSERT_EQ(world.Game().gameState, GameState::GameOver);
  // Kept to tell the failed level's clone from the fresh one the follower must be bound to.
  Entity& oldLevel = *world.LevelInstance().Child(0);

  world.Game().Retry();
  // The values are back as soon as Retry returns, with no frame in between. Arming is separate:
  // ready stays false until the level starts.
  EXPECT_FALSE(p.dead);
  EXPECT_FALSE(p.ready);
  EXPECT_EQ(p.energyUsed, 0);
  EXPECT_EQ(p.energy, 100);
  EXPECT_EQ(p.health, 5);
  EXPECT_FLOAT_EQ(p.moveSpeed, 3);
  EXPECT_FALSE(p.isDragging);
  ASSERT_EQ(p.installedItems.size(), 4u);
  for (const Ref<Entity>& e : p.installedItems) EXPECT_FALSE(e);
  for (const Placement& a : authored) {
    SCOPED_TRACE(a.node->Name());
    EXPECT_EQ(a.node->Parent(), a.parent);
    EXPECT_EQ(a.node->SiblingIndex(), a.sibling);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_GT(std::abs(glm::dot(a.node->LocalRotation(), a.rotation)), 1 - 1e-6f);
    EXPECT_EQ(a.node->LocalScale(), a.scale);
    // The vehicle's own position is left out because the retry puts it at the start of the track,
    // which is checked below.
    if (a.node != &world.VehicleNode()) {
      EXPECT_EQ(a.node->LocalPosition(), a.position);
    }
  }
  EXPECT_FALSE(world.Slot(3).ActiveSelf()) << "slots as the level allows";
  ASSERT_TRUE(world.Follower().spline);
  EXPECT_NE(&world.Follower().spline->GetEntity().Root()->RequireChild(0), &oldLevel);
  EXPECT_FALSE(world.Follower().spline->GetEntity().IsChildOf(oldLevel)) << "bound to the new clone's track";
  EXPECT_EQ(world.VehicleNode().Position(), Vec3(0)) << "at the start of the track";

  // Components added at death are checked for removal after a frame, not right after Retry. The
  // vehicle is skipped because it has a body of its own.
  world.Frames(1);
  for (const Placement& a : authored) {
    SCOPED_TRACE(a.node->Name());
    if (a.node != &world.VehicleNode()) {
      EXPECT_EQ(a.node->GetComponent<Rigidbody>(), nullptr);
    }
  }
  EXPECT_EQ(world.Slots().GetComponent<Collider>(), nullptr) << "the box added at death is gone";
  EXPECT_EQ(world.Weapons().GetComponent<Collider>(), nullptr);
  EXPECT_NE(world.VehicleNode().Require("body").GetComponent<BoxCollider>(), nullptr) << "authored colliders stay";
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(world.Slot(i).GetComponent<Collider>()->isTrigger);

  world.Frames(2);
  EXPECT_EQ(world.Game().gameState, GameState::Ready);
  EXPECT_TRUE(p.ready) << "armed by the level start";
  EXPECT_EQ(p.currentHealth, 5);
  // Only about 1.25 s have run since the hit before the crash, so an uncleared 3 s window would
  // swallow this one.
  p.Damage(1);
  EXPECT_EQ(p.currentHealth, 4) << "no invincibility left over from the failed attempt";
  // Longer than the one second ramp, so the follower has reached the restored speed of 3 instead
  // of the upgraded 3.6.
  world.Run(1.2f);
  EXPECT_NEAR(world.Follower().followSpeed, 3, 1e-5f);
  EXPECT_GT(world.VehicleNode().Position().z, 1);

  world.Drag("Gun", 2);
  EXPECT_NE(world.Installed(2), nullptr) << "slot building works again";
  EXPECT_EQ(p.energyUsed, 20);
  world.Run(2);  // past the window of the last hit
  // Ten points exceed the 4 left, so this hit is fatal, and it proves that the dead state was
  // reset well enough to be entered again.
  p.Damage(10);
  EXPECT_TRUE(p.dead);
  EXPECT_EQ(world.Game().gameState, GameState::GameOver) << "a second death ends the level again";
}

}  // namespace
}  // namespace tg::vehicle_testing
