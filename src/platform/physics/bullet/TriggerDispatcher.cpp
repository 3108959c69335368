#include "platform/physics/bullet/TriggerDispatcher.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <optional>

#include "platform/physics/LayerTable.h"
#include "platform/physics/bullet/Records.h"

namespace tg {
namespace {

bool IsTrigger(const btCollisionObject& o) {
  auto* info = static_cast<const ProxyInfo*>(o.getUserPointer());
  return info && info->trigger;
}

bool AabbsOverlap(const btVector3& minA, const btVector3& maxA, const btVector3& minB, const btVector3& maxB) {
  return minA.x() <= maxB.x() && minB.x() <= maxA.x() && minA.y() <= maxB.y() && minB.y() <= maxA.y() &&
         minA.z() <= maxB.z() && minB.z() <= maxA.z();
}

// How far `point` lies from the core of `shape` (the shape without its
// margin: a sphere's centre, a capsule's segment, a box shrunk by the
// margin); negative when the core is not one of those three.
btScalar DistanceToCore(const btVector3& point, const btConvexShape& shape, const btTransform& t) {
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: return (point - t.getOrigin()).length();
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const btVector3 axis = t.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
      const btVector3 toPoint = point - t.getOrigin();
      const btScalar length2 = axis.length2();
      const btScalar along = length2 > 0 ? btClamped(toPoint.dot(axis) / length2, btScalar(-1), btScalar(1)) : 0;
      return (toPoint - axis * along).length();
    }
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithoutMargin();
      const btVector3 local = t.invXform(point);
      const btVector3 outside(btMax(btFabs(local.x()) - half.x(), btScalar(0)), btMax(btFabs(local.y()) - half.y(), btScalar(0)),
                              btMax(btFabs(local.z()) - half.z(), btScalar(0)));
      return outside.length();
    }
    default: return -1;
  }
}

// Whether some axis separates the two boxes (centre ta/tb, half sizes
// ha/hb), touching included: the three face normals of each and the nine
// cross products of their edges. Edges that are parallel give no axis of
// their own; the face normals cover that case.
bool BoxesApart(const btVector3& ha, const btTransform& ta, const btVector3& hb, const btTransform& tb) {
  const btMatrix3x3& ra = ta.getBasis();
  const btMatrix3x3& rb = tb.getBasis();
  const btVector3 between = tb.getOrigin() - ta.getOrigin();
  auto apartAlong = [&](const btVector3& axis) {
    btScalar reach = 0;
    for (int i = 0; i < 3; ++i)
      reach += ha[i] * btFabs(ra.getColumn(i).dot(axis)) + hb[i] * btFabs(rb.getColumn(i).dot(axis));
    return btFabs(between.dot(axis)) >= reach;
  };
  for (int i = 0; i < 3; ++i)
    if (apartAlong(ra.getColumn(i)) || apartAlong(rb.getColumn(i))) return true;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const btVector3 axis = ra.getColumn(i).cross(rb.getColumn(j));
      if (axis.length2() > btScalar(1e-6) && apartAlong(axis)) return true;
    }
  return false;
}

// Two boxes without the distance query where the answer is plain: a box
// with its margin holds the rounded shape, so whole boxes apart means no
// overlap; cores (boxes shrunk by the margin) that overlap mean overlap.
// Otherwise the rounded corners decide: nothing.
std::optional<bool> BoxesOverlap(const btBoxShape& a, const btTransform& ta, const btBoxShape& b, const btTransform& tb) {
  if (BoxesApart(a.getHalfExtentsWithMargin(), ta, b.getHalfExtentsWithMargin(), tb)) return false;
  if (!BoxesApart(a.getHalfExtentsWithoutMargin(), ta, b.getHalfExtentsWithoutMargin(), tb)) return true;
  return std::nullopt;
}

// Whether the two shapes, margins included, share a point that lies inside
// both (touching alone does not count). A sphere is a point inside its
// margin: against a sphere, a capsule or a box it is measured directly.
bool ConvexShapesOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
  const btScalar reach = a.getMargin() + b.getMargin();
  if (a.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    if (const btScalar d = DistanceToCore(ta.getOrigin(), b, tb); d >= 0) return d < reach;
  if (b.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    if (const btScalar d = DistanceToCore(tb.getOrigin(), a, ta); d >= 0) return d < reach;
  if (a.getShapeType() == BOX_SHAPE_PROXYTYPE && b.getShapeType() == BOX_SHAPE_PROXYTYPE)
    if (const std::optional<bool> plain = BoxesOverlap(static_cast<const btBoxShape&>(a), ta,
                                                       static_cast<const btBoxShape&>(b), tb))
      return *plain;
  // The distance query works on the shapes without their margins.
  btGjkEpaSolver2::sResults result;
  if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, tb.getOrigin() - ta.getOrigin(), result))
    return result.distance < reach;
  return result.status == btGjkEpaSolver2::sResults::Penetrating;
}

// One convex part of an object: a collider's shape where the world has it.
struct Part {
  ColliderRec* collider = nullptr;
  const btConvexShape* shape = nullptr;
  btTransform transform;
};

// Calls visit(part) for the object's shape, or for each child of its
// compound whose bounds reach into [lo, hi].
template <class Visit>
void ForEachPart(const btCollisionObject& o, const btVector3& lo, const btVector3& hi, Visit&& visit) {
  const btCollisionShape* shape = o.getCollisionShape();
  if (!shape) return;
  if (!shape->isCompound()) {
    if (shape->isConvex())
      visit(Part{ColliderAt(&o, -1), static_cast<const btConvexShape*>(shape), o.getWorldTransform()});
    return;
  }
  auto* compound = static_cast<const btCompoundShape*>(shape);
  for (int i = 0; i < compound->getNumChildShapes(); ++i) {
    const btCollisionShape* child = compound->getChildShape(i);
    if (!child->isConvex()) continue;
    const btTransform t = o.getWorldTransform() * compound->getChildTransform(i);
    btVector3 childLo, childHi;
    child->getAabb(t, childLo, childHi);
    if (AabbsOverlap(childLo, childHi, lo, hi)) visit(Part{ColliderAt(&o, i), static_cast<const btConvexShape*>(child), t});
  }
}

}  // namespace

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
  setNearCallback(&TriggerDispatcher::NearCallback);
}

void TriggerDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                                  btDispatcher* dispatcher) {
  overlaps_.clear();
  btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
}

void TriggerDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
  auto* first = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* second = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!IsTrigger(*first) && !IsTrigger(*second)) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  if (dispatcher.needsCollision(first, second))
    static_cast<TriggerDispatcher&>(dispatcher).TestTriggerPair(*first, *second);
}

void TriggerDispatcher::TestTriggerPair(const btCollisionObject& first, const btCollisionObject& second) {
  const btBroadphaseProxy& p0 = *first.getBroadphaseHandle();
  const btBroadphaseProxy& p1 = *second.getBroadphaseHandle();
  ForEachPart(first, p1.m_aabbMin, p1.m_aabbMax, [&](const Part& a) {
    ForEachPart(second, p0.m_aabbMin, p0.m_aabbMax, [&](const Part& b) {
      if (!a.collider || !b.collider || a.collider == b.collider) return;
      if (!a.collider->layers->Interacts(a.collider->layer, b.collider->layer)) return;
      if (ConvexShapesOverlap(*a.shape, a.transform, *b.shape, b.transform)) overlaps_.push_back(Overlap{a.collider, b.collider});
    });
  });
}

}  // namespace tg
