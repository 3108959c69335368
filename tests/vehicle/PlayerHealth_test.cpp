// Health: hits with the invincibility window and the hit effect on the
// heart of the lost point, contact damage by layer, and death.
#include <gtest/gtest.h>

#include "VehicleWorld.h"

namespace tg::vehicle_testing {
namespace {

// A null result means the heart carries no effect. The tests rely on that both to find the marked
// heart and to see the effect expire.
Entity* HitEffectOn(Entity& heart) { return heart.FindChild("hitFX"); }

TEST(PlayerHealth, HitCostsHealthMarksTheLostHeartShakesAndGivesThreeSecondsOfInvincibility) {
  VehicleWorld world;
  world.StartLevel();
  Player& p = world.Vehicle();
  // Health starts at 5, so this hit leaves 3. Hearts 3 and 4 are both lost, but just the one whose
  // index equals the new health, heart 3, gets the effect.
  p.Damage(2);
  EXPECT_EQ(p.currentHealth, 3);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(HitEffectOn(world.HealthBar().RequireChild(i)) != nullptr, i == 3) << "heart " << i;
  EXPECT_EQ(HitEffectOn(world.HealthBar().RequireChild(3))->LocalPosition(), Vec3(0, 7, 0))
      << "the template's local placement under the heart";
  world.Frames(3);
  EXPECT_NE(world.VehicleNode().LocalScale(), Vec3(1)) << "the scale shakes";

  // The first hit opened the window, so this one is dropped whole: health stays at 3.
  p.Damage(1);
  EXPECT_EQ(p.currentHealth, 3) << "invincible";
  // With the 3 frames above, about 1.15 s have passed since the hit: past the 1 s effect, well
  // inside the 3 s window.
  world.Run(1.1f);
  EXPECT_EQ(HitEffectOn(world.HealthBar().RequireChild(3)), nullptr) << "the effect goes after 1 s";
  EXPECT_EQ(world.VehicleNode().LocalScale(), Vec3(1)) << "the shake has faded";
  p.Damage(1);
  EXPECT_EQ(p.currentHealth, 3) << "still inside the 3 s window";
  // This brings the time since the first hit to about 3.15 s, so the next hit counts again: 3 - 1
  // = 2, and heart 2 is marked.
  world.Run(2.0f);
  p.Damage(1);
  EXPECT_EQ(p.currentHealth, 2);
  EXPECT_NE(HitEffectOn(world.HealthBar().RequireChild(2)), nullptr);
}

TEST(PlayerHealth, InvincibilityWindowRunsOnScaledTime) {
  VehicleWorld world;
  world.StartLevel();
  Player& p = world.Vehicle();
  p.Damage(1);
  p.CheckpointEnter();
  // Five seconds would outlast the 3 s window if it ran on real time. The time scale is 0 here, so
  // the window is still open when the ride resumes.
  world.Run(5);
  p.Upgrade("none");
  p.Damage(1);
  EXPECT_EQ(p.currentHealth, 4) << "no time passed while the checkpoint held time still";
}

TEST(PlayerHealth, FatalHitKillsWithoutHitEffectOrInvincibility) {
  VehicleWorld world;
  world.StartLevel();
  Player& p = world.Vehicle();
  // Damage equal to the full health of 5 brings it to exactly 0, which already counts as death.
  p.Damage(5);
  EXPECT_TRUE(p.dead);
  EXPECT_FALSE(p.ready);
  EXPECT_EQ(world.Game().gameState, GameState::GameOver);
  for (Entity* heart : world.HealthBar().Children()) EXPECT_EQ(HitEffectOn(*heart), nullptr);
  // Had the fatal hit opened a window, health would stay at 0. Instead the sum goes on: 0 - 3 =
  // -3.
  p.Damage(3);
  EXPECT_EQ(p.currentHealth, -3) << "not invincible; health may go below zero";
  EXPECT_TRUE(p.dead);
}

TEST(PlayerHealth, SolidContactWithADamagingLayerCostsOne) {
  VehicleWorld world({.damagedByLayers = LayerMask::Of({12})});
  world.StartLevel();
  // Drops a solid ball on the vehicle from above. It is destroyed and a frame is run before
  // returning, so one drop cannot touch the vehicle during the next.
  auto drop = [&](int layer) {
    Entity& ball = world.CurrentScene().CreateEntity("ball");
    ball.SetLayer(layer);
    ball.SetPosition(world.VehicleNode().Position() + Vec3(0, 2.5f, 0));
    ball.AddComponent<SphereCollider>().radius = 0.3f;
    ball.AddComponent<Rigidbody>();
    world.Run(1);
    world.CurrentScene().Destroy(ball);
    world.Frames(1);
  };
  // Layer 0 is outside the mask. The same fall costs nothing, so the loss in the second drop comes
  // from the layer and not from the impact.
  drop(0);
  EXPECT_EQ(world.Vehicle().currentHealth, 5);
  drop(12);
  EXPECT_EQ(world.Vehicle().currentHealth, 4);
}

TEST(PlayerHealth, DeathDestroysItemsDetachesShownNodesWithBodiesAndLeavesHiddenSlotsAttached) {
  // Four slots with three allowed leave slot 3 hidden, the one node here that must not be torn
  // off.
  VehicleWorld world({.slots = 4, .playerSlots = 3});
  world.StartLevel();
  world.Drag("Gun", 0);
  world.Drag("Cannon", 2);
  ASSERT_TRUE(world.Installed(0));
  ASSERT_TRUE(world.Installed(2));
  Entity& vehicle = world.VehicleNode();
  Entity& slots = world.Slots();
  Entity& hidden = world.Slot(3);
  Entity& slot1 = world.Slot(1);
  Entity& body = vehicle.Require("body");
  Entity& weapons = world.Weapons();
  // The nodes are looked up before the death, because afterwards they are no longer children of
  // the vehicle and a search below it would miss them.
  std::vector<Entity*> shown = {&vehicle, &body, &slots, &world.Slot(0), &slot1, &world.Slot(2), &weapons};
  const Vec3 slot1At = slot1.Position();
  const Vec3 vehicleAt = vehicle.Position();

  world.Vehicle().Die();
  // Detaching and the game over are visible as soon as Die returns, whereas the destroyed items
  // are checked one frame later.
  EXPECT_EQ(slot1.Parent(), nullptr);
  EXPECT_LT(glm::distance(slot1.Position(), slot1At), 1e-4f) << "detached where it was";
  EXPECT_EQ(world.Game().gameState, GameState::GameOver);
  EXPECT_EQ(world.Follower().followSpeed, 0) << "the follower was still, and stays so";
  world.Frames(1);
  EXPECT_FALSE(world.Installed(0));
  EXPECT_FALSE(world.Installed(2));
  EXPECT_EQ(world.Vehicle().installedItems.size(), 4u) << "entries stay";

  for (Entity* node : shown) {
    EXPECT_EQ(node->Parent(), nullptr) << node->Name() << " is at the scene root";
    EXPECT_NE(node->GetComponent<Rigidbody>(), nullptr) << node->Name();
    Collider* collider = node->GetComponent<Collider>();
    ASSERT_NE(collider, nullptr) << node->Name();
    // Slot colliders are triggers while the vehicle is whole. They must turn solid here for the
    // loose parts to collide.
    EXPECT_FALSE(collider->isTrigger) << node->Name();
  }
  EXPECT_NE(slots.GetComponent<BoxCollider>(), nullptr) << "a node without a collider gets a box";
  EXPECT_TRUE(vehicle.GetComponent<Rigidbody>()->isKinematic) << "the vehicle keeps its own body";
  EXPECT_EQ(hidden.Parent(), &slots);
  EXPECT_EQ(hidden.GetComponent<Rigidbody>(), nullptr);
  EXPECT_TRUE(hidden.GetComponent<Collider>()->isTrigger);
  Entity* fx = world.CurrentScene().FindByName("deathFX");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->Position(), vehicleAt);

  world.Run(0.5f);
  EXPECT_GT(slot1.Position().y, slot1At.y) << "the explosion lifts the parts";
  world.Run(5);
  EXPECT_EQ(world.CurrentScene().FindByName("deathFX"), nullptr) << "the effect goes after 5 s";
  world.Vehicle().Die();
  EXPECT_TRUE(world.Vehicle().dead) << "a second death is ignored";
}

}  // namespace
}  // namespace tg::vehicle_testing
