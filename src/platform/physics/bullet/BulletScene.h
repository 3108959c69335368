// The Bullet world behind a PhysicsWorld and the rules that keep its objects
// in line with the bodies and colliders. Internal to the physics module.
//
// One simulation step per physics tick: Bullet is stepped with a fixed time
// step and no sub-steps, so the same inputs give the same results bit for
// bit. Every structural change (a shape, a layer, the body a collider
// belongs to, dynamic or kinematic) takes the Bullet object out of the world
// and puts it back, which lets Bullet rebuild its pairs from scratch.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <functional>
#include <string>

#include "platform/physics/LayerTable.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/bullet/PairFilter.h"
#include "platform/physics/bullet/Records.h"
#include "platform/physics/bullet/ReportCollector.h"
#include "platform/physics/bullet/TriggerDispatcher.h"

namespace tg {

class BulletScene {
 public:
  static constexpr float kFriction = 0.6f;
  // Bullet fills its pools of contact manifolds and pair algorithms when the
  // world is made (4,096 of each unless told, 4.4 MB written at once); a
  // busy level uses a few hundred, and one past the pool is allocated on its
  // own.
  static btDefaultCollisionConstructionInfo PoolSizes();

  BulletScene();
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  // Records first: Bullet's world lets go of their objects when it goes.
  SlotMap<BodyRec> bodies;
  SlotMap<ColliderRec> colliders;

  btDefaultCollisionConfiguration config{PoolSizes()};
  TriggerDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;

  LayerTable layers;
  ReportCollector reports;
  Vec3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;
  bool layersChanged = false;  // the matrix changed: refilter before the next step
  bool boundsStale = false;    // some body was moved since the last step or query
  StepTimings timings;
  std::function<void(const std::string&)> log;

  // The body's shape, mass, damping, gravity and world membership from its
  // settings and enabled solid colliders.
  void RebuildBody(BodyRec& b);
  void ApplyGravity(BodyRec& b);
  void ApplyDamping(BodyRec& b);
  // The collider's own object (static colliders, trigger volumes): made,
  // flagged, placed and put in or out of the world as its state says.
  void RefreshColliderObject(ColliderRec& c);
  // Everything a change to the collider touches: its body's shape and its
  // own object.
  void RefreshCollider(ColliderRec& c);
  // Trigger volumes of a body follow it.
  void PlaceAttached(BodyRec& b);
  // Bodies moved between steps (and what follows them) get their bounds
  // from Bullet's own step; a query made before it brings them up to date.
  void MarkMoved(BodyRec& b);
  void FreshenBounds();
  btTransform WorldTransformOf(const ColliderRec& c) const;
  // Rebuilds every pair after the interaction matrix changed.
  void RefilterAll();

  // The body's colliders stay behind as static colliders where they are.
  void DestroyBody(BodyRec& b);
  void DestroyCollider(ColliderRec& c);
  // Moves the collider to `body` (null: static) at `pose` relative to it.
  void Attach(ColliderRec& c, BodyRec* body, const Pose& pose);

  void Step(float dt);

 private:
  void AddBody(BodyRec& b);
  void RemoveBody(BodyRec& b);
  void RemoveObject(ColliderRec& c);
};

}  // namespace tg
