// Bullet result callbacks for the world's ray casts and sphere overlaps,
// filtering by layer mask and trigger treatment. Internal to the physics
// module.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace tg {

struct ColliderRec;

// The nearest collider along a ray.
class ClosestRayCallback : public btCollisionWorld::RayResultCallback {
 public:
  ClosestRayCallback(uint32_t mask, bool includeTriggers) : mask_(mask), includeTriggers_(includeTriggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

  ColliderRec* hit = nullptr;
  btVector3 normal{0, 1, 0};

 private:
  uint32_t mask_;
  bool includeTriggers_;
};

// Every collider that touches or lies inside the query object's shape, in
// the order Bullet finds them, each once.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const btCollisionObject& query, uint32_t mask, bool includeTriggers)
      : query_(query), mask_(mask), includeTriggers_(includeTriggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* wrap0, int part0, int index0,
                           const btCollisionObjectWrapper* wrap1, int part1, int index1) override;

  std::vector<ColliderRec*> found;

 private:
  const btCollisionObject& query_;
  uint32_t mask_;
  bool includeTriggers_;
};

}  // namespace tg
