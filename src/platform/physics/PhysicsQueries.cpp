// PhysicsWorld: ray casts and overlap queries.
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BulletConvert.h"
#include "platform/physics/bullet/BulletScene.h"
#include "platform/physics/bullet/QueryCallbacks.h"

namespace tg {
namespace {

// An unlimited ray stops here: far beyond any level, and short enough that
// Bullet's float hit fractions still place the hit to about a millimetre.
constexpr float kLongestRay = 10000;

}  // namespace

// Ignore needs no case of its own: it is neither Default nor Include, so the last comparison gives
// false.
bool PhysicsWorld::IncludesTriggers(QueryTriggers triggers) const {
  return triggers == QueryTriggers::Default ? s_->queriesHitTriggers : triggers == QueryTriggers::Include;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance, uint32_t layerMask,
                           QueryTriggers triggers) const {
  const float dirLength = glm::length(direction);
  // An infinite maxDistance is allowed, as kUnlimited is exactly that; only NaN is refused.
  // Writing !(dirLength > 0) catches a NaN length as well as zero.
  if (!IsFinite(origin) || !IsFinite(direction) || !(dirLength > 0) || std::isnan(maxDistance)) {
    Log("Raycast: origin, direction or distance is not usable; nothing is hit");
    return false;
  }
  if (!(maxDistance > 0)) return false;
  const Vec3 unit = direction / dirLength;
  // With the default kUnlimited this gives 10000, a finite end point that Bullet can work with.
  const float length = std::min(maxDistance, kLongestRay);
  s_->FreshenBounds();
  ClosestRayCallback cb(layerMask, IncludesTriggers(triggers));
  s_->world.rayTest(ToBt(origin), ToBt(origin + unit * length), cb);
  if (!cb.hit) return false;
  hit.collider = cb.hit->Id();
  // The fraction is of the ray actually cast, not of the caller's direction. With direction
  // (0,0,5), maxDistance 40 and a fraction of 0.25, the distance is 10 and the point lies 10 units
  // along z from the origin.
  hit.distance = cb.m_closestHitFraction * length;
  hit.point = origin + unit * hit.distance;
  hit.normal = glm::normalize(FromBt(cb.normal));
  return true;
}

std::vector<ColliderId> PhysicsWorld::OverlapSphere(Vec3 centre, float radius, uint32_t layerMask,
                                                    QueryTriggers triggers) const {
  std::vector<ColliderId> out;
  if (!IsFinite(centre) || !std::isfinite(radius) || radius < 0) {
    Log("OverlapSphere: centre or radius is not usable; nothing overlaps");
    return out;
  }
  s_->FreshenBounds();
  // A radius of 0 is accepted and acts as a tiny sphere of 0.0001. The sphere is declared before
  // the query object that points at it, so it is destroyed after it.
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject query;
  query.setCollisionShape(&sphere);
  query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  OverlapCallback cb(query, layerMask, IncludesTriggers(triggers));
  // The query object is never added to the world; contactTest only compares it with what is there.
  s_->world.contactTest(&query, cb);
  out.reserve(cb.found.size());
  for (const ColliderRec* c : cb.found) out.push_back(c->Id());
  return out;
}

}  // namespace tg
