// Bombs in a small scene built in code (the presentation tests' world);
// contacts are handed to the bomb as the physics step reports them.
#include <gtest/gtest.h>

#include "../presentation/PresentationWorld.h"
#include "combat/Bomb.h"
#include "platform/physics/Contact.h"

namespace tg::presentation_testing {
namespace {

// Checks that a bomb explodes on contact with a layer in its mask and ignores others. Touch builds
// the contact a test hands straight to OnContact, and the fixture counts the blast clones among
// the scene's roots and tracks the bomb through a reference that empties when it is destroyed.
Contact Touch(Collider& other) {
  Contact c;
  c.collider = &other;
  c.entity = &other.GetEntity();
  c.relativeSpeed = 3;
  c.points.push_back(ContactPoint{other.GetEntity().Position(), Vec3(0, 1, 0)});
  return c;
}

class BombTest : public ::testing::Test {
 protected:
  BombTest() {
    bomb.damagedByLayers = LayerMask::Of({Player::kVehicleLayer});
    bomb.explodeFX = Template{fxTemplate.get(), "boom"};
    node.SetActive(true);
    world.Frames(1);
  }
  // Matches by prefix, so a clone counts even if its name has something added after "boom". Blasts
  // already being destroyed are left out.
  std::vector<Entity*> Blasts() const {
    std::vector<Entity*> out;
    for (Entity* e : world.scene->Roots())
      if (e->Name().rfind("boom", 0) == 0 && !e->IsDestroying()) out.push_back(e);
    return out;
  }

  // Declared before the world, so it is destroyed after it and outlives whatever in the scene
  // refers to it.
  std::unique_ptr<Entity> fxTemplate = std::make_unique<Entity>("boom");
  PresentationWorld world;
  Entity& node = world.Make("bomb", Vec3(3, 0, 7));
  Bomb& bomb = node.AddComponent<Bomb>();
  Ref<Entity> alive{&node};
};

TEST_F(BombTest, ATouchFromItsLayersExplodesItOnceAndTheBlastGoesAfterThreeSeconds) {
  Collider& vehicle = world.MakeCollider(Player::kVehicleLayer);
  bomb.OnContact(Touch(vehicle));
  // Comes before any frame has run, while the bomb still exists, so the bomb itself must remember
  // that it has exploded.
  bomb.OnContact(Touch(vehicle));
  ASSERT_EQ(Blasts().size(), 1u);
  Ref<Entity> blast(Blasts()[0]);
  EXPECT_TRUE(Near(blast->Position(), Vec3(3, 0, 7), 1e-3f));
  EXPECT_EQ(blast->Rotation(), kIdentity);
  world.Frames(1);
  EXPECT_FALSE(alive);
  // One frame plus 2.9 seconds is still short of three; the next 0.2 goes past it.
  world.Run(2.9f);
  EXPECT_TRUE(blast);
  world.Run(0.2f);
  EXPECT_FALSE(blast);
}

TEST_F(BombTest, ATouchFromAnyOtherLayerLeavesItArmed) {
  bomb.OnContact(Touch(world.MakeCollider(10)));
  world.Frames(1);
  EXPECT_TRUE(alive);
  EXPECT_TRUE(Blasts().empty());
}

}  // namespace
}  // namespace tg::presentation_testing
