/*
 * Moves a kinematic box through Checkpoint and LevelEnd volumes and checks which colliders count
 * and what a crossing sets off. Helpers add a trigger box at the origin and a probe outside it to
 * the running scene; after two frames the probe is moved along z, and the entry is noticed in the
 * frames that follow. A checkpoint clears its triggered flag on exit and can fire again, whereas a
 * finish line completes the level just once. LevelEnd also drives the camera rig, the FX node and
 * the figures' bounce.
 */
#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "flow/Checkpoint.h"
#include "flow/LevelEnd.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenSystem.h"

namespace tg {
namespace {

using flow_testing::FlowWorld;

// A kinematic box that the test moves along z through a volume at the origin.
struct Probe {
  Entity& entity;
  // Sets the position directly and then runs three frames, so the physics has time to notice the
  // overlap before the caller checks.
  void MoveTo(FlowWorld& world, float z) {
    entity.SetPosition({0, 0, z});
    world.Frames(3);
  }
};

// Starts at z -5, clear of a volume at the origin, so a later move is an entry from outside. The
// body is kinematic and without gravity, so it stays where the test puts it.
Probe MakeProbe(Scene& scene, int layer, bool isTrigger) {
  Entity& e = scene.CreateEntity("probe");
  e.SetLayer(layer);
  e.SetPosition({0, 0, -5});
  Rigidbody& body = e.AddComponent<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  BoxCollider& box = e.AddComponent<BoxCollider>();
  box.size = Vec3(1);
  box.isTrigger = isTrigger;
  return {e};
}

template <class T>
T& MakeVolume(Scene& scene, const std::string& name) {
  Entity& e = scene.CreateEntity(name);
  BoxCollider& box = e.AddComponent<BoxCollider>();
  box.size = Vec3(2);
  box.isTrigger = true;
  return e.AddComponent<T>();
}

struct ColliderCase {
  const char* name;
  int layer;
  bool isTrigger;
  bool counts;
};
// A solid collider and layer 8 are both required; each of the last three rows breaks one of the
// two conditions.
const ColliderCase kColliderCases[] = {
    {"solid on layer 8", 8, false, true},
    {"trigger on layer 8", 8, true, false},
    {"solid on layer 0", 0, false, false},
    {"solid on layer 10", 10, false, false},
};

TEST(CheckpointTrigger, OnlyASolidColliderOnTheVehicleLayerCounts) {
  for (const ColliderCase& c : kColliderCases) {
    SCOPED_TRACE(c.name);
    FlowWorld world;
    world.Frames(1);
    Checkpoint& checkpoint = MakeVolume<Checkpoint>(world.CurrentScene(), "checkpoint");
    Probe probe = MakeProbe(world.CurrentScene(), c.layer, c.isTrigger);
    world.Frames(2);
    probe.MoveTo(world, 0);
    EXPECT_EQ(checkpoint.triggered, c.counts);
  }
}

TEST(CheckpointTrigger, FiresOncePerEntryAndAgainAfterLeaving) {
  FlowWorld world;
  world.Frames(1);
  Checkpoint& checkpoint = MakeVolume<Checkpoint>(world.CurrentScene(), "checkpoint");
  Probe probe = MakeProbe(world.CurrentScene(), 8, false);
  world.Frames(2);
  probe.MoveTo(world, 0);
  EXPECT_TRUE(checkpoint.triggered);
  // The stop freezes time; the upgrades screen would resume it.
  world.engine.time.timeScale = 1;
  // Moving within the volume is not a new entry: the flag stays set until the probe leaves at z 5.
  probe.MoveTo(world, 0.2f);
  EXPECT_TRUE(checkpoint.triggered) << "still inside";
  probe.MoveTo(world, 5);
  EXPECT_FALSE(checkpoint.triggered);
  probe.MoveTo(world, 0);
  EXPECT_TRUE(checkpoint.triggered);
}

// Refers to entities owned by the scene, so it must not be used after that scene is gone. The
// anchor is null when the finish line was made without one.
struct FinishLine {
  LevelEnd& levelEnd;
  std::vector<Entity*> people;
  Entity& fx;
  Entity* anchor;
};

FinishLine MakeFinishLine(Scene& scene, int figures, bool withAnchor = true) {
  LevelEnd& levelEnd = MakeVolume<LevelEnd>(scene, "finish");
  Entity& finish = levelEnd.GetEntity();
  Entity& people = scene.CreateEntity("People", &finish);
  std::vector<Entity*> figuresList;
  for (int i = 0; i < figures; ++i) {
    Entity& f = scene.CreateEntity("figure", &people);
    f.SetLocalPosition({static_cast<float>(i), 0, 0});
    figuresList.push_back(&f);
  }
  Entity& fx = scene.CreateEntity("FX", &finish);
  // Starts switched off, so an active FX node proves that the crossing turned it on.
  fx.SetActive(false);
  Entity* anchor = withAnchor ? &scene.CreateEntity("camera anchor", &finish) : nullptr;
  return {levelEnd, figuresList, fx, anchor};
}

TEST(FinishLineTrigger, OnlyASolidColliderOnTheVehicleLayerCompletesTheLevel) {
  for (const ColliderCase& c : kColliderCases) {
    SCOPED_TRACE(c.name);
    FlowWorld world;
    world.Frames(1);
    // Puts the game in Ready, the state expected to remain when the collider does not count.
    world.Game().LevelStart();
    FinishLine line = MakeFinishLine(world.CurrentScene(), 2);
    Probe probe = MakeProbe(world.CurrentScene(), c.layer, c.isTrigger);
    world.Frames(2);
    probe.MoveTo(world, 0);
    EXPECT_EQ(line.levelEnd.triggered, c.counts);
    EXPECT_EQ(line.fx.ActiveSelf(), c.counts);
    EXPECT_EQ(world.Game().gameState, c.counts ? GameState::LevelComplete : GameState::Ready);
  }
}

TEST(FinishLineTrigger, CelebratesMovesTheCameraAndCompletesOnce) {
  FlowWorld world;
  world.Frames(1);
  world.Game().LevelStart();
  FinishLine line = MakeFinishLine(world.CurrentScene(), 5);
  Probe probe = MakeProbe(world.CurrentScene(), 8, false);
  world.Frames(2);

  // Cross in single frames so the moment of the crossing is known.
  probe.entity.SetPosition({0, 0, 0});
  int frames = 0;
  // The cap of 10 frames makes a missed crossing fail at the assertion below instead of looping
  // for ever.
  while (!line.levelEnd.triggered && frames < 10) {
    world.Frames(1);
    ++frames;
  }
  ASSERT_TRUE(line.levelEnd.triggered);
  CameraController& rig = *CameraController::instance;
  EXPECT_FLOAT_EQ(rig.followSpeed, 1);
  EXPECT_FLOAT_EQ(rig.lookSpeed, 1);
  EXPECT_EQ(rig.followTarget.Get(), line.anchor);
  EXPECT_EQ(rig.lookTarget.Get(), line.anchor);
  EXPECT_TRUE(line.fx.ActiveSelf());

  // Figure i starts bouncing 0.1 s x i after the crossing: sample just
  // before and just after each start.
  std::vector<float> firstMove(line.people.size(), -1);
  // Steps of 1/120 s are fine enough for the 0.03 s tolerance, and 60 of them cover 0.5 s, past
  // the last start at 0.1 x 4 = 0.4 s.
  const float dt = 1.0f / 120;
  float elapsed = dt;  // the crossing frame's tween update already ran
  for (int step = 0; step < 60; ++step) {
    for (size_t i = 0; i < line.people.size(); ++i)
      if (firstMove[i] < 0 && line.people[i]->LocalPosition().y > 1e-4f) firstMove[i] = elapsed;
    world.engine.Frame(dt);
    elapsed += dt;
  }
  for (size_t i = 0; i < line.people.size(); ++i) {
    SCOPED_TRACE("figure " + std::to_string(i));
    // A figure that never moved still has -1 here and fails.
    EXPECT_NEAR(firstMove[i], 0.1f * static_cast<float>(i), 0.03f);
    EXPECT_LE(line.people[i]->LocalPosition().y, 0.5f + 1e-4f);
  }
  EXPECT_EQ(world.Game().gameState, GameState::LevelComplete);
  EXPECT_EQ(world.Progressions().back()["status"], "Complete");

  // Leaving and crossing again does nothing more.
  probe.MoveTo(world, 5);
  probe.MoveTo(world, 0);
  size_t completes = 0;
  // The comparison adds 1 for a Complete event and 0 for another status.
  for (auto& p : world.Progressions()) completes += p["status"] == "Complete";
  EXPECT_EQ(completes, 1u);

  // The bounce lasts until all tweens are killed.
  world.Run(2);
  EXPECT_TRUE(Tweens(world.CurrentScene()).IsTweening(line.people[4]));
  world.Game().Retry();
  EXPECT_FALSE(Tweens(world.CurrentScene()).IsTweening(line.people[4]));
}

// The celebration does not depend on the game state: FX and bounce run even after GameOver, while
// the completion itself is refused. Without an anchor the camera's follow target becomes null, yet
// its speed is still set.
TEST(FinishLineTrigger, AfterDeathItCelebratesButTheStateStaysGameOver) {
  FlowWorld world;
  world.Frames(1);
  world.Game().LevelStart();
  world.Frames(2);
  world.Game().GameOver();
  FinishLine line = MakeFinishLine(world.CurrentScene(), 1, /*withAnchor=*/false);
  Probe probe = MakeProbe(world.CurrentScene(), 8, false);
  world.Frames(2);
  probe.MoveTo(world, 0);
  EXPECT_TRUE(line.levelEnd.triggered);
  EXPECT_TRUE(line.fx.ActiveSelf());
  EXPECT_FALSE(CameraController::instance->followTarget) << "no anchor: the rig loses its targets";
  EXPECT_FLOAT_EQ(CameraController::instance->followSpeed, 1);
  world.Frames(3);
  EXPECT_GT(line.people[0]->LocalPosition().y, 0);
  EXPECT_EQ(world.Game().gameState, GameState::GameOver);
}

}  // namespace
}  // namespace tg
