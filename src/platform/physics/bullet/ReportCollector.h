// Trigger and contact reports from what Bullet kept after a step. Internal
// to the physics module.
//
// After each step the collector reads every contact manifold (solid pairs
// that touch) and the dispatcher's list of trigger overlaps, turns them into
// the set of collider pairs that meet, and compares that set with the one of
// the previous step: a new trigger pair reports Enter and Stay, a lasting one
// Stay, a vanished one Exit; a new solid pair reports the contact. Reports
// come out in the order of their collider indices, the same for the same
// inputs. Nothing user-written runs while this happens.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/bullet/TriggerDispatcher.h"

namespace tg {

struct ColliderRec;

class ReportCollector {
 public:
  void Collect(TriggerDispatcher& dispatcher);
  // Drops every pair the collider is part of, without an Exit: a destroyed
  // collider's handle is no longer valid to report.
  void Forget(uint32_t colliderIndex);
  // The collider's pairs start over at the next Collect: each trigger pair it
  // had reports Exit, and each pair it has then begins afresh (Enter and Stay,
  // or a contact). A collider that changed what it is (layer, trigger flag,
  // enabled state) is met again as the thing it has become.
  void Restart(uint32_t colliderIndex);

  const std::vector<TriggerReport>& Triggers() const { return triggers_; }
  const std::vector<ContactReport>& Contacts() const { return contacts_; }

 private:
  struct Touch {
    uint64_t key = 0;
    ColliderRec* a = nullptr;  // the lower collider index
    ColliderRec* b = nullptr;
    const btPersistentManifold* manifold = nullptr;  // where the points are; none for triggers
    uint32_t order = 0;                              // Bullet's order, to sort ties the same way every time
    bool trigger = false;
  };
  struct Known {
    uint64_t key = 0;
    ColliderId a, b;
    bool trigger = false;
    bool restart = false;  // one side changed since the last step
  };

  void Gather(TriggerDispatcher& dispatcher);
  void Add(ColliderRec& c0, ColliderRec& c1, const btPersistentManifold* manifold, bool trigger);
  void SortAndMerge();
  void Compare();
  void Began(const Touch& t);

  std::vector<Touch> touches_;  // this step's pairs
  std::vector<Known> known_;    // the previous step's pairs, by key
  std::vector<Known> next_;
  std::vector<TriggerReport> triggers_;
  std::vector<ContactReport> contacts_;
};

}  // namespace tg
