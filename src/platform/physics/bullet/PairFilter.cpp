#include "platform/physics/bullet/PairFilter.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "platform/physics/LayerTable.h"
#include "platform/physics/bullet/Records.h"

namespace tg {
namespace {

// Child shapes of compounds: both colliders' layers must interact.
bool ChildShapesMeet(const btCollisionShape* a, const btCollisionShape* b) {
  auto* ca = static_cast<const ColliderRec*>(a->getUserPointer());
  auto* cb = static_cast<const ColliderRec*>(b->getUserPointer());
  if (!ca || !cb) return true;
  return ca->layers->Interacts(ca->layer, cb->layer);
}

}  // namespace

PairFilter::PairFilter() {
  // Bullet offers these hooks only as process-wide pointers; every world
  // installs the same function, which reads the colliders' own tables.
  gCompoundChildShapePairCallback = &ChildShapesMeet;
  gCompoundCompoundChildShapePairCallback = &ChildShapesMeet;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  auto* a = static_cast<const ProxyInfo*>(static_cast<btCollisionObject*>(proxy0->m_clientObject)->getUserPointer());
  auto* b = static_cast<const ProxyInfo*>(static_cast<btCollisionObject*>(proxy1->m_clientObject)->getUserPointer());
  if (!a || !b) return false;
  if (!a->body && !b->body) return false;
  if (a->body && a->body == b->body) return false;
  return (a->interactBits & b->layerBits) != 0;
}

}  // namespace tg
