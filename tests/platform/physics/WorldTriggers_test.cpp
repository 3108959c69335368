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

TEST_F(WorldTriggers, DestroyedColliderSendsNoExitAndDisabledOneExitsOnce) {
  struct Case {
    const char* name;
    void (*end)(PhysicsWorld&, ColliderId moverBox, ColliderId trigger);
    size_t reportsNext;  // Exit on both sides' behalf is one report
  };
  const Case cases[] = {
      {"mover destroyed", [](PhysicsWorld& w, ColliderId m, ColliderId) { w.DestroyCollider(m); }, 0},
      {"trigger destroyed", [](PhysicsWorld& w, ColliderId, ColliderId t) { w.DestroyCollider(t); }, 0},
      {"mover disabled", [](PhysicsWorld& w, ColliderId m, ColliderId) { w.SetEnabled(m, false); }, 1},
      {"trigger disabled", [](PhysicsWorld& w, ColliderId, ColliderId t) { w.SetEnabled(t, false); }, 1},
  };
  for (const Case& c : cases) {
    PhysicsWorld w;
    ColliderId box = test::AttachShape(w, MakeBody(w, Vec3(0), BodyType::Kinematic), Shape::Box(Vec3(1)));
    ColliderId volume = test::StaticBox(w, Vec3(0), Vec3(2), 0, true);
    w.Step();
    ASSERT_EQ(w.TriggerReports().size(), 2u) << c.name;
    c.end(w, box, volume);
    w.Step();
    ASSERT_EQ(w.TriggerReports().size(), c.reportsNext) << c.name;
    if (c.reportsNext) {
      EXPECT_EQ(w.TriggerReports()[0].phase, TriggerPhase::Exit) << c.name;
    }
    for (int i = 0; i < 2; ++i) {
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
  EXPECT_EQ(Phases(), "X");
  world.SetEnabled(moverBox, true);
  world.Step();
  EXPECT_EQ(Phases(), "ES");
}

// A receiver that judges the other side by its layer (an item that becomes
// part of the vehicle) must hear of a lasting overlap again.
TEST_F(WorldTriggers, ChangingWhatAColliderIsStartsItsPairsOver) {
  struct Case {
    const char* name;
    void (*change)(PhysicsWorld&, ColliderId moverBox, ColliderId trigger);
    const char* next;  // the pair's reports in the step after the change
    const char* then;  // and in the one after that
  };
  const Case cases[] = {
      {"mover to a layer that meets the volume", [](PhysicsWorld& w, ColliderId m, ColliderId) { w.SetLayer(m, 8); },
       "XES", "S"},
      {"volume to a layer that meets the mover", [](PhysicsWorld& w, ColliderId, ColliderId t) { w.SetLayer(t, 8); },
       "XES", "S"},
      {"mover to a layer the volume ignores",
       [](PhysicsWorld& w, ColliderId m, ColliderId) {
         w.SetLayersInteract(0, 9, false);
         w.SetLayer(m, 9);
       },
       "X", ""},
      {"mover away and back before the step",
       [](PhysicsWorld& w, ColliderId m, ColliderId) {
         w.SetLayer(m, 8);
         w.SetLayer(m, 0);
       },
       "XES", "S"},
      {"mover made a trigger too", [](PhysicsWorld& w, ColliderId m, ColliderId) { w.SetTrigger(m, true); }, "XES",
       "S"},
      {"a matrix change that keeps the pair", [](PhysicsWorld& w, ColliderId, ColliderId) { w.SetLayersInteract(0, 9, false); },
       "S", "S"},
  };
  for (const Case& c : cases) {
    PhysicsWorld w;
    ColliderId box = test::AttachShape(w, MakeBody(w, Vec3(0), BodyType::Kinematic), Shape::Box(Vec3(1)));
    ColliderId volume = test::StaticBox(w, Vec3(0), Vec3(2), 0, true);
    auto phases = [&] {
      std::string out;
      for (const TriggerReport& r : w.TriggerReports())
        if (Involves(r, box, volume)) out += r.phase == TriggerPhase::Enter ? 'E' : r.phase == TriggerPhase::Stay ? 'S' : 'X';
      return out;
    };
    w.Step();
    ASSERT_EQ(phases(), "ES") << c.name;
    c.change(w, box, volume);
    w.Step();
    EXPECT_EQ(phases(), c.next) << c.name;
    w.Step();
    EXPECT_EQ(phases(), c.then) << c.name;
  }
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

TEST_F(WorldTriggers, SwitchingToSolidEndsTheOverlapAndBeginsAContact) {
  MoveTo(0);
  world.Step();
  world.SetTrigger(trigger, false);
  world.Step();
  EXPECT_EQ(Phases(), "X");
  EXPECT_EQ(world.ContactReports().size(), 1u);  // now a solid touching a solid
}

// A trigger volume answers only "overlapping or not": each kind of shape,
// as the other side of a trigger sphere of radius 1 at the origin and as
// the volume itself, placed 0.05 short of touching and 0.05 into it.
TEST_F(WorldTriggers, TriggerVolumesMeetEachShapeAtItsSurface) {
  struct Case {
    const char* name;
    Shape shape;
    Quat rotation;
    float reach;  // from the shape's centre to its surface along +x, rotated
  };
  const Quat turned = FromEuler(Vec3(0, 0, 90));
  const Case cases[] = {
      {"sphere", Shape::Sphere(0.5f), kIdentity, 0.5f},
      {"box", Shape::Box(Vec3(1, 2, 3)), kIdentity, 0.5f},
      {"box turned a quarter", Shape::Box(Vec3(1, 2, 3)), turned, 1},
      {"capsule along x", Shape::Capsule(0.25f, 2, 0), kIdentity, 1},
      {"capsule upright", Shape::Capsule(0.25f, 2, 1), kIdentity, 0.25f},
      {"convex mesh", Shape::ConvexMesh({Vec3(-0.5f), Vec3(0.5f, -0.5f, -0.5f), Vec3(-0.5f, 0.5f, -0.5f),
                                         Vec3(-0.5f, -0.5f, 0.5f), Vec3(0.5f, 0.5f, 0.5f)}),
       kIdentity, 0.5f},
  };
  for (const Case& c : cases)
    for (bool sphereIsTrigger : {true, false})
      for (float gap : {0.05f, -0.05f}) {
        PhysicsWorld w;
        ColliderDef sphere;
        sphere.shape = Shape::Sphere(1);
        sphere.isTrigger = sphereIsTrigger;
        w.CreateCollider(sphere);
        BodyId body = MakeBody(w, Vec3(1 + c.reach + gap, 0, 0), BodyType::Kinematic);
        w.SetPose(body, Pose{Vec3(1 + c.reach + gap, 0, 0), c.rotation});
        test::AttachShape(w, body, c.shape, 0, !sphereIsTrigger);
        w.Step();
        EXPECT_EQ(w.TriggerReports().size(), gap < 0 ? 2u : 0u)
            << c.name << (sphereIsTrigger ? ", the sphere as the volume" : ", the shape as the volume") << ", gap " << gap;
      }
}

// Two boxes meet where their rounded shapes do (a box's margin rounds its
// edges and corners, inside its size): a 2x2x2 box at the origin and a unit
// box beyond its face, edge or corner, either of them the volume.
TEST_F(WorldTriggers, TriggerBoxesMeetWhereTheirRoundedShapesDo) {
  struct Case {
    const char* name;
    Vec3 position;
    Quat rotation;
    bool overlaps;
  };
  const float diagonal = std::sqrt(2.0f);
  const Vec3 acrossEdge = glm::normalize(Vec3(0, 1, 1));
  const Case cases[] = {
      {"face to face, apart", Vec3(1.55f, 0, 0), kIdentity, false},
      {"face to face, into", Vec3(1.45f, 0, 0), kIdentity, true},
      {"its edge at the face, apart", Vec3(1.05f + diagonal / 2, 0, 0), FromEuler(Vec3(0, 45, 0)), false},
      {"its edge at the face, into", Vec3(0.95f + diagonal / 2, 0, 0), FromEuler(Vec3(0, 45, 0)), true},
      {"its face at the edge, apart", (diagonal + 0.55f) * acrossEdge, FromEuler(Vec3(45, 0, 0)), false},
      {"its face at the edge, into", (diagonal + 0.45f) * acrossEdge, FromEuler(Vec3(45, 0, 0)), true},
      {"corners within the rounding", Vec3(1.48f), kIdentity, false},
      {"corners past the rounding", Vec3(1.44f), kIdentity, true},
  };
  for (const Case& c : cases)
    for (bool bigIsTrigger : {true, false}) {
      PhysicsWorld w;
      test::StaticBox(w, Vec3(0), Vec3(2), 0, bigIsTrigger);
      BodyId body = MakeBody(w, c.position, BodyType::Kinematic);
      w.SetPose(body, Pose{c.position, c.rotation});
      test::AttachShape(w, body, Shape::Box(Vec3(1)), 0, !bigIsTrigger);
      w.Step();
      EXPECT_EQ(w.TriggerReports().size(), c.overlaps ? 2u : 0u)
          << c.name << (bigIsTrigger ? ", the big box as the volume" : ", the unit box as the volume");
    }
}

}  // namespace
}  // namespace tg::test
