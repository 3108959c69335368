#include "platform/physics/bullet/BulletScene.h"

#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/physics/bullet/BulletConvert.h"

namespace tg {
namespace {

constexpr int kAllGroups = -1;
// Sleeping starts below these speeds (Bullet's own defaults freeze bodies
// that still visibly drift).
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
// A compound searches its children through a tree only when it has many.
constexpr int kCompoundTreeChildren = 8;

// Drag c slows a body by the factor 1 / (1 + c * dt) per tick; Bullet's
// damping d keeps (1 - d)^dt of the speed.
float DampingFor(float drag, float dt) {
  if (!(drag > 0)) return 0;
  return 1 - std::pow(1 + drag * dt, -1 / dt);
}

// The solver's gyroscopic term (a 3x3 solve per body) is exactly zero for a
// body that neither turns nor is being turned this step: a flying bullet,
// a crate at rest. Bullet asks for it per body by a flag.
void SkipGyroscopicIfStill(btRigidBody& body) {
  const bool still = body.getAngularVelocity().isZero() && body.getTotalTorque().isZero();
  const int flags = body.getFlags();
  body.setFlags(still ? flags & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY : flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

}  // namespace

btDefaultCollisionConstructionInfo BulletScene::PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

BulletScene::BulletScene() {
  world.setGravity(ToBt(gravity));
  world.getPairCache()->setOverlapFilterCallback(&filter);
  // Only moving objects get new bounds each step; static colliders update
  // theirs when they are placed.
  world.setForceUpdateAllAabbs(false);
}

BulletScene::~BulletScene() {
  colliders.ForEach([this](ColliderRec& c) { RemoveObject(c); });
  bodies.ForEach([this](BodyRec& b) { RemoveBody(b); });
}

void BulletScene::AddBody(BodyRec& b) {
  world.addRigidBody(b.rigid.get(), kAllGroups, kAllGroups);
  b.inWorld = true;
  if (b.IsDynamic()) {
    b.rigid->forceActivationState(ACTIVE_TAG);
    b.rigid->setDeactivationTime(0);
  } else {
    b.rigid->forceActivationState(DISABLE_DEACTIVATION);
  }
}

void BulletScene::RemoveBody(BodyRec& b) {
  if (!b.inWorld) return;
  world.removeRigidBody(b.rigid.get());
  b.inWorld = false;
}

void BulletScene::RemoveObject(ColliderRec& c) {
  if (!c.inWorld) return;
  world.removeCollisionObject(c.object.get());
  c.inWorld = false;
}

void BulletScene::RebuildBody(BodyRec& b) {
  RemoveBody(b);

  std::vector<ColliderRec*> solids;
  b.proxy.layerBits = 0;
  b.proxy.interactBits = 0;
  for (ColliderRec* c : b.colliders) {
    if (c->isTrigger || !c->TakesPart()) continue;
    solids.push_back(c);
    b.proxy.layerBits |= 1u << c->layer;
    b.proxy.interactBits |= layers.Row(c->layer);
  }
  b.proxy.body = &b;

  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape;
  if (solids.size() == 1 && IsIdentity(solids[0]->pose)) {
    shape = solids[0]->btShape.get();
  } else {
    compound = std::make_unique<btCompoundShape>(solids.size() > kCompoundTreeChildren);
    for (ColliderRec* c : solids) compound->addChildShape(ToBt(c->pose), c->btShape.get());
    shape = compound.get();
  }
  b.rigid->setCollisionShape(shape);
  b.compound = std::move(compound);  // the previous compound is no longer referenced

  int flags = b.rigid->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.IsDynamic()) {
    btVector3 inertia(0, 0, 0);
    if (solids.empty()) {
      inertia.setValue(0.1f * b.mass, 0.1f * b.mass, 0.1f * b.mass);  // a ball of radius 0.5
    } else {
      shape->calculateLocalInertia(b.mass, inertia);
    }
    b.rigid->setMassProps(b.mass, inertia);
    // Fast bodies are swept so they do not pass through thin colliders.
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * btScalar(0.5);
    const btScalar smallest = solids.empty() ? 0 : half[half.minAxis()];
    b.rigid->setCcdMotionThreshold(smallest);
    b.rigid->setCcdSweptSphereRadius(smallest * btScalar(0.8));
  } else {
    b.rigid->setMassProps(0, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.rigid->setCcdMotionThreshold(0);
  }
  // setMassProps(0) marks the body static; a kinematic body must not be.
  b.rigid->setCollisionFlags(flags & ~btCollisionObject::CF_STATIC_OBJECT);
  b.rigid->updateInertiaTensor();
  ApplyDamping(b);
  ApplyGravity(b);

  if (b.enabled) AddBody(b);
  PlaceAttached(b);
}

void BulletScene::ApplyGravity(BodyRec& b) {
  b.rigid->setFlags(b.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.rigid->setGravity(b.IsDynamic() && b.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
}

void BulletScene::ApplyDamping(BodyRec& b) {
  b.rigid->setDamping(DampingFor(b.drag, kFixedTick), DampingFor(b.angularDrag, kFixedTick));
  b.rigid->setSleepingThresholds(kSleepLinear, kSleepAngular);
}

btTransform BulletScene::WorldTransformOf(const ColliderRec& c) const {
  if (c.body) return c.body->rigid->getWorldTransform() * ToBt(c.pose);
  return ToBt(c.pose);
}

void BulletScene::RefreshColliderObject(ColliderRec& c) {
  const bool wanted = c.TakesPart() && (!c.body || c.isTrigger) && (!c.body || c.body->enabled);
  RemoveObject(c);
  if (!wanted) return;
  if (!c.object) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setUserPointer(&c.proxy);
    c.object->setFriction(kFriction);
  }
  c.proxy.layerBits = 1u << c.layer;
  c.proxy.interactBits = layers.Row(c.layer);
  c.proxy.body = c.body;
  c.proxy.trigger = c.isTrigger;
  c.object->setCollisionShape(c.btShape.get());
  int flags = c.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object->setCollisionFlags(flags);
  c.object->setWorldTransform(WorldTransformOf(c));
  c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
  world.addCollisionObject(c.object.get(), kAllGroups, kAllGroups);
  c.inWorld = true;
  // Trigger volumes, and colliders of bodies, are tested every step (even
  // against sleeping bodies, which stay inside); a static solid only against
  // things that move.
  c.object->forceActivationState(c.body || c.isTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void BulletScene::RefreshCollider(ColliderRec& c) {
  if (c.body) RebuildBody(*c.body);
  RefreshColliderObject(c);
}

void BulletScene::PlaceAttached(BodyRec& b) {
  for (ColliderRec* c : b.colliders) {
    if (!c->inWorld) continue;
    c->object->setWorldTransform(WorldTransformOf(*c));
    MarkMoved(b);
  }
}

void BulletScene::MarkMoved(BodyRec& b) {
  b.aabbStale = true;
  boundsStale = true;
}

void BulletScene::FreshenBounds() {
  if (!boundsStale) return;
  boundsStale = false;
  bodies.ForEach([this](BodyRec& b) {
    if (!b.aabbStale) return;
    b.aabbStale = false;
    if (b.inWorld) world.updateSingleAabb(b.rigid.get());
    for (ColliderRec* c : b.colliders)
      if (c->inWorld) world.updateSingleAabb(c->object.get());
  });
}

void BulletScene::RefilterAll() {
  layersChanged = false;
  bodies.ForEach([this](BodyRec& b) { RebuildBody(b); });
  colliders.ForEach([this](ColliderRec& c) { RefreshColliderObject(c); });
}

void BulletScene::DestroyBody(BodyRec& b) {
  RemoveBody(b);
  std::vector<ColliderRec*> attached;
  attached.swap(b.colliders);
  for (ColliderRec* c : attached) {
    c->pose = FromBt(WorldTransformOf(*c));
    c->body = nullptr;
    RefreshColliderObject(*c);
  }
  bodies.Remove(b.index);
}

void BulletScene::DestroyCollider(ColliderRec& c) {
  reports.Forget(c.index);
  RemoveObject(c);
  if (BodyRec* b = c.body) {
    std::erase(b->colliders, &c);
    if (!c.isTrigger) RebuildBody(*b);
  }
  colliders.Remove(c.index);
}

void BulletScene::Attach(ColliderRec& c, BodyRec* body, const Pose& pose) {
  BodyRec* previous = c.body;
  if (previous) std::erase(previous->colliders, &c);
  c.body = body;
  c.pose = pose;
  if (body) body->colliders.push_back(&c);
  if (previous && previous != body && !c.isTrigger) RebuildBody(*previous);
  RefreshCollider(c);
}

void BulletScene::Step(float dt) {
  const auto start = std::chrono::steady_clock::now();
  if (layersChanged) RefilterAll();
  // Everything that moved is active, so the step updates its bounds.
  boundsStale = false;
  bodies.ForEach([dt](BodyRec& b) {
    b.aabbStale = false;
    if (!b.inWorld) return;
    if (b.IsDynamic()) {
      b.stepVelocity = FromBt(b.rigid->getLinearVelocity());
      SkipGyroscopicIfStill(*b.rigid);
      return;
    }
    // A kinematic body's speed is where it was told to go since the last step.
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(b.rigid->getInterpolationWorldTransform(), b.rigid->getWorldTransform(), dt,
                                       linear, angular);
    b.stepVelocity = FromBt(linear);
  });

  const auto bulletStart = std::chrono::steady_clock::now();
  world.stepSimulation(dt, 0, dt);
  const auto bulletEnd = std::chrono::steady_clock::now();

  bodies.ForEach([this](BodyRec& b) {
    if (b.inWorld && b.IsDynamic()) PlaceAttached(b);
  });
  reports.Collect(dispatcher);
  const auto end = std::chrono::steady_clock::now();
  timings.stepSeconds = Seconds(start, end);
  timings.bulletSeconds = Seconds(bulletStart, bulletEnd);
}

}  // namespace tg
