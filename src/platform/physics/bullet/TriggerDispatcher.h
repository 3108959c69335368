// The world's collision dispatcher. Internal to the physics module.
//
// Solid pairs go through Bullet's own collision algorithms: contact points
// and penetration depths for the solver. A pair with a trigger volume needs
// none of that, only whether the shapes overlap: it is answered by Bullet's
// GJK distance query (no penetration-depth solver, no contact manifold) and
// the overlapping collider pairs are listed for the report collector. A
// compound (several solid colliders of one body) is tested child by child,
// each child on its own layer.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace tg {

struct ColliderRec;

class TriggerDispatcher : public btCollisionDispatcher {
 public:
  struct Overlap {
    ColliderRec* a = nullptr;
    ColliderRec* b = nullptr;
  };

  explicit TriggerDispatcher(btCollisionConfiguration* config);

  void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;

  // The trigger overlaps of the last dispatch, in Bullet's pair order.
  const std::vector<Overlap>& TriggerOverlaps() const { return overlaps_; }

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  void TestTriggerPair(const btCollisionObject& first, const btCollisionObject& second);

  std::vector<Overlap> overlaps_;
};

}  // namespace tg
