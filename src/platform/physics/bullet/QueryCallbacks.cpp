#include "platform/physics/bullet/QueryCallbacks.h"

#include <algorithm>

#include "platform/physics/bullet/Records.h"

namespace tg {
namespace {

// Object level: could anything this object carries pass the query?
bool ObjectPasses(const btBroadphaseProxy* proxy, uint32_t mask, bool includeTriggers) {
  auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  auto* info = static_cast<const ProxyInfo*>(object->getUserPointer());
  if (!info) return false;
  if (info->trigger && !includeTriggers) return false;
  return (info->layerBits & mask) != 0;
}

// Collider level: a compound mixes layers, so each child is tested again.
bool ColliderPasses(const ColliderRec* c, uint32_t mask) { return c && (mask >> c->layer) & 1u; }

}  // namespace

bool ClosestRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
  return ObjectPasses(proxy, mask_, includeTriggers_);
}

btScalar ClosestRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  // Compounds report the child index as the "triangle" of the hit.
  const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  ColliderRec* c = ColliderAt(result.m_collisionObject, child);
  if (!ColliderPasses(c, mask_) || result.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
  m_closestHitFraction = result.m_hitFraction;
  m_collisionObject = result.m_collisionObject;
  hit = c;
  normal = normalInWorldSpace ? result.m_hitNormalLocal
                              : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
  return m_closestHitFraction;
}

bool OverlapCallback::needsCollision(btBroadphaseProxy* proxy) const {
  return ObjectPasses(proxy, mask_, includeTriggers_);
}

btScalar OverlapCallback::addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* wrap0, int, int index0,
                                          const btCollisionObjectWrapper* wrap1, int, int index1) {
  if (cp.getDistance() > 0) return 0;  // near, but not touching
  const bool queryIsFirst = wrap0->getCollisionObject() == &query_;
  const btCollisionObjectWrapper* other = queryIsFirst ? wrap1 : wrap0;
  // Inside a compound the wrapper carries the child shape itself.
  auto* c = static_cast<ColliderRec*>(other->getCollisionShape()->getUserPointer());
  if (!c) c = ColliderAt(other->getCollisionObject(), queryIsFirst ? index1 : index0);
  if (!ColliderPasses(c, mask_)) return 0;
  if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
  return 0;
}

}  // namespace tg
