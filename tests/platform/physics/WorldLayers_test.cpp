/*
 * Checks layer names and the table that decides which layers meet, including its effect on
 * contacts, trigger reports and compound bodies. The settings belong to a world and apply to pairs
 * of layers in either order. Reports cover one step at a time, so the tests gather them after each
 * step.
 */
#include "WorldFixture.h"

namespace tg::test {
namespace {

class WorldLayers : public WorldTest {};

TEST_F(WorldLayers, NamesAreFoundByName) {
  world.SetLayerName(14, "Items");
  world.SetLayerName(20, "Particle");
  EXPECT_EQ(world.NameToLayer("Items"), 14);
  EXPECT_EQ(world.NameToLayer("Particle"), 20);
  EXPECT_EQ(world.NameToLayer("Nope"), -1);
  EXPECT_EQ(world.NameToLayer(""), -1);
  EXPECT_EQ(world.LayerName(14), "Items");
  // Layer 32 is out of range: the name is refused with a single log line.
  world.SetLayerName(32, "Bad");
  EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(WorldLayers, InteractionMatrixDecidesContactsAndTriggers) {
  struct Case {
    bool interact;
    bool setAfterCreation;
  };
  // The last case turns the pair off after the colliders exist, so the table must also govern
  // colliders created earlier.
  for (Case c : {Case{true, false}, Case{false, false}, Case{false, true}}) {
    PhysicsWorld w;
    if (!c.setAfterCreation) w.SetLayersInteract(3, 4, c.interact);
    test::StaticBox(w, Vec3(0, -0.5f, 0), Vec3(10, 1, 10), 4);
    test::StaticBox(w, Vec3(0, 0.5f, 0), Vec3(2, 1, 2), 4, true);
    // The ball just touches the ground's top at y = 0 and lies inside the trigger box, which spans
    // y = 0 to 1, so both kinds of report are due from the start.
    BodyId ball = MakeBody(w, Vec3(0, 0.5f, 0));
    test::AttachShape(w, ball, Shape::Sphere(0.5f), 3);
    if (c.setAfterCreation) w.SetLayersInteract(3, 4, c.interact);
    int contacts = 0, triggers = 0;
    // Twenty ticks of 0.02 seconds are 0.4 seconds, in which a free ball falls about 0.8 units,
    // from 0.5 to below 0.
    for (int i = 0; i < 20; ++i) {
      w.Step();
      contacts += static_cast<int>(w.ContactReports().size());
      triggers += static_cast<int>(w.TriggerReports().size());
    }
    EXPECT_EQ(contacts > 0, c.interact) << c.interact << c.setAfterCreation;
    EXPECT_EQ(triggers > 0, c.interact) << c.interact << c.setAfterCreation;
    // Without the ground the ball falls.
    EXPECT_EQ(w.GetPose(ball).position.y < 0, !c.interact);
  }
  // The fixture's own world was never changed, so its layers still meet by default.
  EXPECT_TRUE(world.LayersInteract(3, 4));
}

TEST_F(WorldLayers, MatrixIsSymmetric) {
  world.SetLayersInteract(8, 10, false);
  EXPECT_FALSE(world.LayersInteract(10, 8));
  EXPECT_TRUE(world.LayersInteract(8, 8));
}

TEST_F(WorldLayers, ChildCollidersOfOneBodyKeepTheirOwnLayers) {
  world.SetLayersInteract(5, 0, false);
  StaticBox(Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
  BodyId body = Body(Vec3(0, 0.6f, 0));
  // The ground is on layer 0, which layer 5 ignores, so this sphere passes through while its twin
  // on layer 1 lands.
  AttachShape(body, Shape::Sphere(0.5f), 5, false, Vec3(-1, 0, 0));
  ColliderId touching = AttachShape(body, Shape::Sphere(0.5f), 1, false, Vec3(1, 0, 0));
  const ContactReport* r = StepUntilContact(50);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->a == touching || r->b == touching);
  // Stepping goes on after the landing because the body can tip over and sink its ignored sphere
  // into the ground, which must still not be reported.
  for (int i = 0; i < 50; ++i) {
    world.Step();
    for (const ContactReport& c : world.ContactReports()) EXPECT_TRUE(c.a == touching || c.b == touching);
  }
}

}  // namespace
}  // namespace tg::test
