/*
 * Checks which contact reports reach which entities, and with what data. Listener components on
 * the entities involved write down each report while Ticks advances the scene, and the tests then
 * compare the other entity, collider, normal and speed. The later tests use layers to stop pairs
 * from meeting, first through the world directly and then through a PhysicsSettings service. There
 * a ball's position shows whether it landed or fell through.
 */
#include <cmath>

#include "PhysicsSceneFixture.h"
#include "platform/data/PhysicsSettings.h"

namespace tg::test {
namespace {

class SceneContacts : public PhysicsSceneTest {};

TEST_F(SceneContacts, DroppedSphereReportsToBothSides) {
  Entity& ground = Ground();
  auto& groundHeard = ground.AddComponent<Listener>();
  Entity& ball = Make("ball", Vec3(0, 3, 0));
  ball.AddComponent<Rigidbody>();
  auto& sphere = ball.AddComponent<SphereCollider>();
  auto& ballHeard = ball.AddComponent<Listener>();
  Ticks(100);
  // The ball goes on resting on the ground for many of the 100 ticks, yet one report is expected:
  // a contact is announced when it begins, not on each tick.
  ASSERT_EQ(ballHeard.contacts.size(), 1u);
  ASSERT_EQ(groundHeard.contacts.size(), 1u);
  const Listener::Seen& b = ballHeard.contacts[0];
  EXPECT_EQ(b.other, "ground");
  EXPECT_EQ(b.thisCollider, &sphere);
  EXPECT_NEAR(b.points[0].normal.y, 1, 1e-4);  // out of the ground, toward the ball
  EXPECT_NEAR(b.points[0].point.y, 0, 0.15);
  // The ball's centre falls from 3 to 0.5, so the speed on impact is sqrt(2 * 9.81 * 2.5), about
  // 7.
  EXPECT_NEAR(b.relativeSpeed, std::sqrt(2 * 9.81f * 2.5f), 0.3f);
  EXPECT_EQ(groundHeard.contacts[0].other, "ball");
  // Each side gets the normal pointing toward itself, so the ground sees the ball's normal
  // reversed.
  EXPECT_NEAR(groundHeard.contacts[0].points[0].normal.y, -1, 1e-4);
  // The body wrote its placement back: resting on the ground.
  EXPECT_NEAR(ball.Position().y, 0.5f, 0.02f);
}

TEST_F(SceneContacts, KinematicCapsuleTouchingStaticBox) {
  Entity& wall = StaticBox("wall", Vec3(1.5f, 1, 0), Vec3(1, 2, 2));
  auto& wallHeard = wall.AddComponent<Listener>();
  Entity& mover = Make("mover", Vec3(-2, 1, 0));
  mover.AddComponent<Rigidbody>().isKinematic = true;
  mover.AddComponent<CapsuleCollider>();
  auto& heard = mover.AddComponent<Listener>();
  // Stops at the first contact, with 100 steps as the limit in case none comes. Moving 0.05 per
  // 0.02 s tick is a speed of 2.5, and the report must show it although the entity is moved by
  // hand and no velocity is set.
  for (int i = 0; i < 100 && heard.contacts.empty(); ++i) {
    mover.SetPosition(mover.Position() + Vec3(0.05f, 0, 0));
    Ticks(1);
  }
  ASSERT_EQ(heard.contacts.size(), 1u);
  EXPECT_EQ(heard.contacts[0].other, "wall");
  EXPECT_NEAR(heard.contacts[0].relativeSpeed, 2.5f, 1e-3);
  EXPECT_NEAR(heard.contacts[0].points[0].normal.x, -1, 1e-3);
  ASSERT_EQ(wallHeard.contacts.size(), 1u);
  EXPECT_NEAR(wall.Position().x, 1.5f, 1e-6);  // nothing pushed
}

TEST_F(SceneContacts, ColliderOnAChildReportsToTheBodysEntityToo) {
  Ground();
  Entity& body = Make("body", Vec3(0, 2, 0));
  body.AddComponent<Rigidbody>();
  auto& bodyHeard = body.AddComponent<Listener>();
  // Make sets a world position, so the foot hangs 1 below the body and its sphere starts half a
  // unit above the ground.
  Entity& foot = Make("foot", Vec3(0, 1, 0), &body);
  auto& footCollider = foot.AddComponent<SphereCollider>();
  auto& footHeard = foot.AddComponent<Listener>();
  Ticks(60);
  ASSERT_EQ(bodyHeard.contacts.size(), 1u);
  ASSERT_EQ(footHeard.contacts.size(), 1u);
  // The body has no collider of its own, so its report must name the child's.
  EXPECT_EQ(bodyHeard.contacts[0].thisCollider, &footCollider);
  EXPECT_EQ(footCollider.AttachedRigidbody(), body.GetComponent<Rigidbody>());
  // The child moved with its body: the foot rests on the ground.
  EXPECT_NEAR(foot.Position().y, 0.5f, 0.02f);
}

TEST_F(SceneContacts, LayersAndTheInteractionMatrixFilter) {
  Entity& ground = Ground();
  ground.SetLayer(4);
  // Switches off the pair 3 and 4 alone; the ball's later layer 5 still meets layer 4.
  World().SetLayersInteract(3, 4, false);
  Entity& ball = Make("ball", Vec3(0, 1, 0));
  ball.SetLayer(3);
  ball.AddComponent<Rigidbody>();
  ball.AddComponent<SphereCollider>();
  auto& heard = ball.AddComponent<Listener>();
  Ticks(30);
  EXPECT_TRUE(heard.contacts.empty());
  EXPECT_LT(ball.Position().y, 0);  // fell through
  // Moved to an interacting layer, it lands on the next ground.
  StaticBox("floor", Vec3(0, -20.5f, 0), Vec3(20, 1, 20)).SetLayer(4);
  ball.SetLayer(5);
  Ticks(150);
  // The prefix includes the entity's name, so contacts with anything but the floor are not
  // counted.
  EXPECT_EQ(heard.Count("contact floor"), 1);
}

TEST_F(SceneContacts, TheDataSettingsGiveGravityAndThePairsThatNeverMeet) {
  PhysicsSettings settings;
  settings.gravity = Vec3(0, -20, 0);
  settings.ignoredPairs = {{3, 4}};
  // Installed after the fixture has created the scene but before the first tick, and the settings
  // still have to take effect.
  engine.SetService(std::make_shared<PhysicsSettings>(settings));
  StaticBox("ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20)).SetLayer(4);
  // Balls that differ in layer and x alone; the places -3 and 3 keep them from touching each
  // other.
  auto drop = [&](const std::string& name, float x, int layer) -> Entity& {
    Entity& ball = Make(name, Vec3(x, 1, 0));
    ball.SetLayer(layer);
    ball.AddComponent<Rigidbody>();
    ball.AddComponent<SphereCollider>();
    return ball;
  };
  Entity& ignored = drop("ignored", -3, 3);
  Entity& landing = drop("landing", 3, 5);
  Ticks(5);
  // Five ticks of 0.02 s from rest at 20 units/s^2.
  EXPECT_NEAR(landing.Position().y, 1 - 0.5f * 20 * 0.1f * 0.1f, 0.05f);
  Ticks(60);
  // The ground box reaches down to y -1, so a centre below that has passed through its full
  // thickness.
  EXPECT_LT(ignored.Position().y, -1);  // through the ground
  EXPECT_NEAR(landing.Position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace tg::test
