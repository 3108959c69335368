/*
 * Runs entities with colliders and bodies through whole engine frames and checks where they end
 * up. Each test builds its entities in the fixture's scene, advances it with Ticks, one physics
 * tick per frame, and then reads positions, attachments or ray hits. Together they cover how
 * bodies follow changes made between ticks: adding, disabling, reparenting, moving by hand and
 * cloning. The last test builds engines of its own to compare whole runs bit by bit.
 */
#include <cstring>

#include "PhysicsSceneFixture.h"
#include "platform/physics/ColliderShapeSource.h"

namespace tg::test {
namespace {

class SceneBodies : public PhysicsSceneTest {};

TEST_F(SceneBodies, BodyAddedAtRunTimeFallsWithFreshSettings) {
  Ground();
  Entity& crate = StaticBox("crate", Vec3(0, 5, 0), Vec3(1));
  Ticks(20);
  EXPECT_EQ(crate.Position().y, 5);  // static until it has a body
  auto& body = crate.AddComponent<Rigidbody>();
  EXPECT_EQ(body.mass, 1);
  EXPECT_TRUE(body.useGravity);
  EXPECT_FALSE(body.isKinematic);
  // 25 ticks of 0.02 s give a drop of 0.5 * 9.81 * 0.25, about 1.23, so the crate is near 3.77.
  // The tolerance leaves room for integrating in steps.
  Ticks(25);  // half a second
  EXPECT_NEAR(crate.Position().y, 5 - 0.5f * 9.81f * 0.25f, 0.1f);
  Ticks(200);
  // The ground's top is at y 0 and the crate is 1 high, so its centre rests at 0.5.
  EXPECT_NEAR(crate.Position().y, 0.5f, 0.02f);
}

TEST_F(SceneBodies, ExplosionImpulseRightAfterAddingTheBody) {
  Entity& part = Make("part", Vec3(2, 0, 0));
  part.AddComponent<BoxCollider>();
  auto& body = part.AddComponent<Rigidbody>();
  body.useGravity = false;
  body.AddExplosionForce(15, Vec3(0), 3, 1, ForceMode::Impulse);
  // Read without a tick in between, so the impulse must already show in the velocity.
  const Vec3 v = body.Velocity();
  // The part is 2 from the centre with radius 3, so a third of the 15 remains: speed 5 at mass 1.
  // The lift of 1 changes the direction alone, as if the blast came from (0, -1, 0), which gives
  // (2, 1, 0). The falloff still uses the distance 2.
  EXPECT_NEAR(glm::length(v), 15 * (1 - 2.0f / 3), 1e-3);
  EXPECT_NEAR(glm::dot(glm::normalize(v), glm::normalize(Vec3(2, 1, 0))), 1, 1e-5);  // lifted
}

TEST_F(SceneBodies, DetachedPartsWithFittedBoxesFlyApart) {
  // Renderer bounds come from the render module through the shape source.
  auto source = std::make_shared<ColliderShapeSource>();
  // Returning false means the entity has no bounds, and its box then keeps the default unit size.
  // Bounds hold half sizes, so extents (0.5, 0.25, 1) become a box of size (1, 0.5, 2).
  source->rendererBounds = [](const Entity& e, Bounds& b) {
    if (e.Name() == "bare") return false;
    b.center = Vec3(0, 0.25f, 0);
    b.extents = Vec3(0.5f, 0.25f, 1);
    return true;
  };
  engine.SetService(source);
  Entity& vehicle = Make("vehicle", Vec3(0, 1, 0));
  vehicle.AddComponent<CapsuleCollider>();
  Entity& wheel = Make("wheel", Vec3(1, 0, 0), &vehicle);
  Entity& bare = Make("bare", Vec3(-1, 0, 0), &vehicle);
  for (Entity* e : {&wheel, &bare}) {
    // The parts become roots before they get a body, and their boxes are added after the shape
    // source is in place, since the size is fitted from it.
    e->DetachToRoot();
    auto& box = e->AddComponent<BoxCollider>();
    auto& body = e->AddComponent<Rigidbody>();
    body.AddExplosionForce(15, vehicle.Position(), 3, 1, ForceMode::Impulse);
    (void)box;
  }
  EXPECT_EQ(wheel.GetComponent<BoxCollider>()->size, Vec3(1, 0.5f, 2));
  EXPECT_EQ(wheel.GetComponent<BoxCollider>()->center, Vec3(0, 0.25f, 0));
  EXPECT_EQ(bare.GetComponent<BoxCollider>()->size, Vec3(1));  // nothing shown: a unit cube
  // The parts start on opposite sides of the vehicle, so the blast must drive the wheel toward +x
  // and the bare part toward -x.
  const float wheelX = wheel.Position().x, bareX = bare.Position().x;
  Ticks(10);
  EXPECT_GT(wheel.Position().x, wheelX + 0.2f);
  EXPECT_LT(bare.Position().x, bareX - 0.2f);
}

TEST_F(SceneBodies, ReparentingMovesAColliderBetweenBodyAndStatic) {
  Entity& body = Make("body", Vec3(0, 10, 0));
  // Without gravity the body stays at y 10, which the ray distance below depends on.
  body.AddComponent<Rigidbody>().useGravity = false;
  Entity& child = scene->CreateEntity("child", &body);
  child.SetLocalPosition(Vec3(0, 0, 3));
  auto& sphere = child.AddComponent<SphereCollider>();
  Ticks(1);
  EXPECT_EQ(sphere.AttachedRigidbody(), body.GetComponent<Rigidbody>());
  child.DetachToRoot();
  Ticks(1);
  EXPECT_EQ(sphere.AttachedRigidbody(), nullptr);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(*scene, Vec3(0, 20, 3), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.entity, &child);
  // The detached sphere keeps its world place at (0, 10, 3). With radius 0.5 its top is at 10.5,
  // which is 9.5 below the ray's start at 20.
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3);
  child.SetParent(&body);
  Ticks(1);
  EXPECT_EQ(sphere.AttachedRigidbody(), body.GetComponent<Rigidbody>());
  ASSERT_TRUE(Physics::Raycast(*scene, Vec3(0, 20, 3), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.rigidbody, body.GetComponent<Rigidbody>());
}

TEST_F(SceneBodies, RemovingTheBodyLeavesItsCollidersStatic) {
  Entity& e = Make("thing", Vec3(0, 3, 0));
  auto& body = e.AddComponent<Rigidbody>();
  auto& box = e.AddComponent<BoxCollider>();
  Ticks(10);
  const float y = e.Position().y;
  // The component is disabled, not destroyed, so the reference stays valid and enabling it again
  // lets the fall go on.
  body.SetEnabled(false);
  Ticks(10);
  EXPECT_EQ(e.Position().y, y);
  EXPECT_EQ(box.AttachedRigidbody(), nullptr);
  body.SetEnabled(true);
  Ticks(10);
  EXPECT_LT(e.Position().y, y);
}

TEST_F(SceneBodies, MovingADynamicBodyByHandTeleportsIt) {
  Ground();
  Entity& ball = Make("ball", Vec3(0, 0.5f, 0));
  ball.AddComponent<Rigidbody>();
  ball.AddComponent<SphereCollider>();
  Ticks(5);
  // The ground reaches 10 units out from the origin on each side, so the ball is still supported
  // at its new place. Physics must take over this position instead of writing its old one back.
  ball.SetPosition(Vec3(5, 0.5f, 5));
  Ticks(5);
  EXPECT_NEAR(ball.Position().x, 5, 1e-3);
  EXPECT_NEAR(ball.Position().z, 5, 1e-3);
}

TEST_F(SceneBodies, KinematicEntityPushesDynamicOne) {
  Ground();
  Entity& ball = Make("ball", Vec3(0, 0.5f, 0));
  ball.AddComponent<Rigidbody>();
  ball.AddComponent<SphereCollider>();
  Entity& pusher = Make("pusher", Vec3(-2, 0.5f, 0));
  pusher.AddComponent<Rigidbody>().isKinematic = true;
  pusher.AddComponent<BoxCollider>().size = Vec3(1);
  // The pusher travels 50 * 0.04 = 2 units, taking its front face from x -1.5 to 0.5. It meets the
  // ball's near side at -0.5 about halfway and has to shove the ball along from there.
  for (int i = 0; i < 50; ++i) {
    pusher.SetPosition(pusher.Position() + Vec3(0.04f, 0, 0));
    Ticks(1);
  }
  EXPECT_GT(ball.Position().x, 0.4f);
}

TEST_F(SceneBodies, ScaleSizesTheShape) {
  Ground();
  Entity& ball = Make("ball", Vec3(0, 3, 0));
  ball.SetLocalScale(Vec3(2, 1, 1));
  ball.AddComponent<Rigidbody>().angularDrag = 5;
  ball.AddComponent<SphereCollider>();  // radius 0.5 on the largest axis: 1
  Ticks(200);
  EXPECT_NEAR(ball.Position().y, 1, 0.02f);
}

TEST_F(SceneBodies, TypesAreRegisteredWithTheirFields) {
  struct Case {
    const char* type;
    const char* field;
  };
  const Case cases[] = {{"Rigidbody", "mass"},          {"Rigidbody", "isKinematic"},   {"BoxCollider", "size"},
                        {"BoxCollider", "isTrigger"},   {"SphereCollider", "radius"},  {"CapsuleCollider", "direction"},
                        {"MeshCollider", "vertices"},   {"Rigidbody", "useGravity"}};
  for (const Case& c : cases) {
    const TypeInfo* t = engine.types.Find(c.type);
    // An assertion that stops the test, because t is dereferenced on the next line.
    ASSERT_NE(t, nullptr) << c.type;
    EXPECT_NE(t->FindField(c.field), nullptr) << c.type << "." << c.field;
  }
}

TEST_F(SceneBodies, ClonedBodyGetsItsOwnPhysics) {
  Entity& original = Make("original", Vec3(0, 5, 0));
  original.AddComponent<Rigidbody>().useGravity = false;
  original.AddComponent<SphereCollider>();
  Entity& copy = scene->Clone(original, Vec3(10, 5, 0), kIdentity);
  // Pushes the copy alone. If the two shared one body, the original would move too and fail the
  // exact comparison.
  copy.GetComponent<Rigidbody>()->AddForce(Vec3(0, -3, 0), ForceMode::VelocityChange);
  Ticks(10);
  EXPECT_EQ(original.Position(), Vec3(0, 5, 0));
  EXPECT_LT(copy.Position().y, 5);
}

TEST_F(SceneBodies, MeshColliderFromVerticesRests) {
  Ground();
  Entity& piece = Make("piece", Vec3(0, 3, 0));
  auto& mesh = piece.AddComponent<MeshCollider>();
  // Builds the eight corners of a unit cube from the bits of i: 5 is binary 101, which gives (0.5,
  // -0.5, 0.5). The vertices arrive after AddComponent, so the collider has to pick up the later
  // change.
  for (int i = 0; i < 8; ++i) mesh.vertices.push_back(Vec3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f));
  EXPECT_FALSE(log.empty());  // created without vertices: logged once
  // Taken once the complaint about missing vertices is in the log, so the final check shows that
  // the filled mesh adds no more lines.
  const size_t lines = log.size();
  piece.AddComponent<Rigidbody>();
  Ticks(200);
  EXPECT_NEAR(piece.Position().y, 0.51f, 0.02f);
  EXPECT_EQ(log.size(), lines);
}

// A scene of bodies dropped at places drawn from the engine's random
// generator, run for 500 ticks.
std::vector<Vec3> RunScene(uint32_t seed) {
  Engine engine;
  engine.SetLogSink([](LogLevel, const std::string&) {});
  InstallPhysics(engine);
  // Seeding must come before the first Range call below, or the starting places would not depend
  // on the seed.
  engine.random.Seed(seed);
  Scene& scene = engine.SetScene(std::make_unique<Scene>(engine, "Pile"));
  Entity& ground = scene.CreateEntity("ground");
  ground.SetPosition(Vec3(0, -0.5f, 0));
  ground.AddComponent<BoxCollider>().size = Vec3(20, 1, 20);
  std::vector<Entity*> bodies;
  for (int i = 0; i < 30; ++i) {
    Entity& e = scene.CreateEntity(std::to_string(i));
    // Each body starts 0.7 higher than the one before, from 1 up to 21.3, so they arrive one after
    // another and pile up.
    e.SetPosition(Vec3(engine.random.Range(-2.0f, 2.0f), 1 + i * 0.7f, engine.random.Range(-2.0f, 2.0f)));
    if (i % 2) e.AddComponent<SphereCollider>().radius = 0.4f;
    else e.AddComponent<BoxCollider>().size = Vec3(0.8f);
    e.AddComponent<Rigidbody>();
    bodies.push_back(&e);
  }
  for (int t = 0; t < 500; ++t) engine.Frame(kFixedTick);
  std::vector<Vec3> out;
  for (Entity* e : bodies) out.push_back(e->Position());
  return out;
}

TEST_F(SceneBodies, SameSceneAndSeedGiveBitIdenticalPositions) {
  std::vector<Vec3> a = RunScene(11), b = RunScene(11), c = RunScene(12);
  // Compares raw bytes, so even a difference in the last bit fails. Each run returns 30 positions,
  // which makes the size of a valid for b and c too. The run with seed 12 guards against a scene
  // that ignores its seed.
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec3)), 0);
  EXPECT_NE(std::memcmp(a.data(), c.data(), a.size() * sizeof(Vec3)), 0);
}

}  // namespace
}  // namespace tg::test
