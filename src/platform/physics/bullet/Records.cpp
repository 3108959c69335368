/*
 * Finds the collider record behind a Bullet object through its shape's user pointer.
 */
#include "platform/physics/bullet/Records.h"

namespace tg {

ColliderRec* ColliderAt(const btCollisionObject* object, int child) {
  const btCollisionShape* shape = object->getCollisionShape();
  if (!shape) return nullptr;
  // The index counts only for compounds; a lone shape ignores it.
  if (shape->isCompound()) {
    auto* compound = static_cast<const btCompoundShape*>(shape);
    if (child < 0 || child >= compound->getNumChildShapes()) return nullptr;
    shape = compound->getChildShape(child);
  }
  return static_cast<ColliderRec*>(shape->getUserPointer());
}

}  // namespace tg
