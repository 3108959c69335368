// Which pairs of Bullet objects the world lets meet at all. Internal to the
// physics module.
//
// A pair meets when at least one side belongs to a body, the two sides do
// not belong to the same body, and their layers interact. Colliders that
// share a compound (several solid colliders of one body) are tested again
// child by child, so each collider's own layer decides.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace tg {

class PairFilter : public btOverlapFilterCallback {
 public:
  PairFilter();
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace tg
