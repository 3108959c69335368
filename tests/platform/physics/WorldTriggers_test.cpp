#include <string>

#include "WorldFixture.h"

namespace tg::test {
namespace {

class WorldTriggers : public WorldTest {
 protected:
  // A 1x1x1 kinematic box that the tests move by hand, and a 2x2x2 static
  // trigger volume at the origin.
  void SetUp() override {
    mover = Body(Vec3(-3, 0, 0), BodyType::Kinematic);
    moverBox = AttachShape(mover, Shape::Box(Vec3(1)));
    trigger = StaticBox(Vec3(0), Vec3(2), 0, true);
  }

  // One letter per report of the last step for the pair: E(nter) S(tay) X(exit).
  std::string Phases() const {
    std::string out;
    for (const TriggerReport& r : world.TriggerReports()) {
      if (!Involves(r, moverBox, trigger)) continue;
      out += r.phase == TriggerPhase::Enter ? 'E' : r.phase == TriggerPhase::Stay ? 'S' : 'X';
    }
    return out;
  }

  void MoveTo(float x) { world.SetPose(mover, Pose{Vec3(x, 0, 0), kIdentity}); }

  BodyId mover;
  ColliderId moverBox;
  ColliderId trigger;
};

TEST_F(WorldTriggers, KinematicBoxThroughStaticTriggerEntersStaysAndExits) {
  // Overlap while |x| < 1.5: ticks 15..44 of x = -2.95 + 0.1 k.
  for (int k = 0; k < 60; ++k) {
    MoveTo(-2.95f + 0.1f * static_cast<float>(k));
    world.Step();
    std::string expected = k == 15 ? "ES" : (k > 15 && k < 45) ? "S" : k == 45 ? "X" : "";
    EXPECT_EQ(Phases(), expected) << "tick " << k;
  }
}

TEST_F(WorldTriggers, DestroyedOrDisabledColliderSendsNoExit) {
  struct Case {
    const char* name;
    void (*end)(PhysicsWorld&, ColliderId moverBox, ColliderId trigger);
  };
  const Case cases[] = {
      {"mover destroyed", [](PhysicsWorld& w, ColliderId m, ColliderId) { w.DestroyCollider(m); }},
      {"trigger destroyed", [](PhysicsWorld& w, ColliderId, ColliderId t) { w.DestroyCollider(t); }},
      {"mover disabled", [](PhysicsWorld& w, ColliderId m, ColliderId) { w.SetEnabled(m, false); }},
      {"trigger disabled", [](PhysicsWorld& w, ColliderId, ColliderId t) { w.SetEnabled(t, false); }},
  };
  for (const Case& c : cases) {
    PhysicsWorld w;
    ColliderId box = test::AttachShape(w, MakeBody(w, Vec3(0), BodyType::Kinematic), Shape::Box(Vec3(1)));
    ColliderId volume = test::StaticBox(w, Vec3(0), Vec3(2), 0, true);
    w.Step();
    ASSERT_EQ(w.TriggerReports().size(), 2u) << c.name;
    c.end(w, box, volume);
    for (int i = 0; i < 3; ++i) {
      w.Step();
      EXPECT_TRUE(w.TriggerReports().empty()) << c.name;
    }
  }
}

TEST_F(WorldTriggers, ReenabledColliderEntersAgain) {
  MoveTo(0);
  world.Step();
  world.SetEnabled(moverBox, false);
  world.Step();
  EXPECT_EQ(Phases(), "");
  world.SetEnabled(moverBox, true);
  world.Step();
  EXPECT_EQ(Phases(), "ES");
}

TEST_F(WorldTriggers, StaticCollidersNeverReportToEachOther) {
  StaticBox(Vec3(0), Vec3(1));  // solid, inside the static trigger
  Steps(3);
  EXPECT_TRUE(world.TriggerReports().empty());
}

TEST_F(WorldTriggers, TriggerOfABodyReportsAgainstStaticSolid) {
  ColliderId wall = StaticBox(Vec3(5, 0, 0), Vec3(1));
  BodyId probe = Body(Vec3(5, 0, 0), BodyType::Kinematic);
  ColliderId sensor = AttachShape(probe, Shape::Sphere(1), 0, true);
  world.Step();
  ASSERT_EQ(world.TriggerReports().size(), 2u);
  EXPECT_TRUE(Involves(world.TriggerReports()[0], sensor, wall));
  EXPECT_EQ(world.TriggerReports()[0].phase, TriggerPhase::Enter);
}

TEST_F(WorldTriggers, GrowingSphereRadiusStartsAnOverlap) {
  BodyId probe = Body(Vec3(0, 0, 4), BodyType::Kinematic);
  ColliderId sensor = AttachShape(probe, Shape::Sphere(1), 0, true);
  world.Step();
  auto touchesTrigger = [&] {
    for (const TriggerReport& r : world.TriggerReports())
      if (Involves(r, sensor, trigger) && r.phase == TriggerPhase::Enter) return true;
    return false;
  };
  EXPECT_FALSE(touchesTrigger());
  world.SetShape(sensor, Shape::Sphere(3.5f));
  world.Step();
  EXPECT_TRUE(touchesTrigger());
}

TEST_F(WorldTriggers, SwitchingToSolidForgetsTheOverlapWithoutExit) {
  MoveTo(0);
  world.Step();
  world.SetTrigger(trigger, false);
  world.Step();
  EXPECT_EQ(Phases(), "");
  EXPECT_EQ(world.ContactReports().size(), 1u);  // now a solid touching a solid
}

}  // namespace
}  // namespace tg::test
