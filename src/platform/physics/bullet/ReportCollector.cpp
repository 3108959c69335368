/*
 * Turns Bullet's results into reports in three passes: gather the touching pairs, sort them by a
 * key made of both collider indices, then walk them side by side with the pairs of the previous
 * call. The walk works only if both lists are in key order without duplicates. known_ carries the
 * pairs from one call to the next, and Forget and Restart edit it in between without disturbing
 * its order.
 */
#include "platform/physics/bullet/ReportCollector.h"

#include <algorithm>

#include "platform/physics/bullet/BulletConvert.h"
#include "platform/physics/bullet/Records.h"

namespace tg {
namespace {

// Indices 2 and 5 give 0x200000005, so keys sort by the first index, then the second. The lower
// index must come first, or one pair could have two keys.
uint64_t KeyOf(const ColliderRec& a, const ColliderRec& b) {
  return (static_cast<uint64_t>(a.index) << 32) | b.index;
}

// Uses the velocity saved when the step began, since the solver may have changed the current one
// by now. Colliders without a body count as still.
Vec3 VelocityOf(const ColliderRec& c) { return c.body ? c.body->stepVelocity : Vec3(0); }

bool Involves(const ColliderId& a, const ColliderId& b, uint32_t colliderIndex) {
  return a.index == colliderIndex || b.index == colliderIndex;
}

}  // namespace

void ReportCollector::Collect(TriggerDispatcher& dispatcher) {
  Gather(dispatcher);
  SortAndMerge();
  Compare();
}

void ReportCollector::Gather(TriggerDispatcher& dispatcher) {
  touches_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    // Bullet gives each pair of colliders its own manifold, but points say
    // which compound children they join: look again only when that changes.
    int index0 = -2, index1 = -2;
    bool found = false;
    for (int k = 0; k < manifold->getNumContacts(); ++k) {
      const btManifoldPoint& pt = manifold->getContactPoint(k);
      if (found && pt.m_index0 == index0 && pt.m_index1 == index1) continue;
      index0 = pt.m_index0;
      index1 = pt.m_index1;
      found = false;
      ColliderRec* c0 = ColliderAt(manifold->getBody0(), index0);
      ColliderRec* c1 = ColliderAt(manifold->getBody1(), index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // Points that alternate between compound children can add the same pair twice; SortAndMerge
      // drops the repeats.
      Add(*c0, *c1, manifold, false);
      found = true;
    }
  }
  for (const TriggerDispatcher::Overlap& o : dispatcher.TriggerOverlaps()) Add(*o.a, *o.b, nullptr, true);
}

void ReportCollector::Add(ColliderRec& c0, ColliderRec& c1, const btPersistentManifold* manifold, bool trigger) {
  ColliderRec* a = c0.index < c1.index ? &c0 : &c1;
  ColliderRec* b = a == &c0 ? &c1 : &c0;
  touches_.push_back(Touch{KeyOf(*a, *b), a, b, manifold, static_cast<uint32_t>(touches_.size()), trigger});
}

void ReportCollector::SortAndMerge() {
  // std::sort is not stable, so the order field decides which duplicate std::unique keeps: the one
  // gathered first, whose manifold then supplies the contact points.
  std::sort(touches_.begin(), touches_.end(),
            [](const Touch& x, const Touch& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });
  auto same = [](const Touch& x, const Touch& y) { return x.key == y.key; };
  touches_.erase(std::unique(touches_.begin(), touches_.end(), same), touches_.end());
}

void ReportCollector::Compare() {
  triggers_.clear();
  contacts_.clear();
  next_.clear();
  size_t i = 0, j = 0;
  while (i < touches_.size() || j < known_.size()) {
    // With touches 3, 7 and known 3, 5: 3 matches, 5 is gone because 5 < 7, and 7 is fresh because
    // known_ has run out.
    const bool fresh = j == known_.size() || (i < touches_.size() && touches_[i].key < known_[j].key);
    const bool gone = !fresh && (i == touches_.size() || known_[j].key < touches_[i].key);
    if (gone) {
      if (known_[j].trigger) triggers_.push_back(TriggerReport{TriggerPhase::Exit, known_[j].a, known_[j].b});
      ++j;
      continue;
    }
    const Touch& t = touches_[i];
    if (fresh) {
      Began(t);
    } else if (known_[j].restart) {
      // The Exit follows the old trigger flag and Began the new one, so a trigger turned solid
      // reports an Exit and then a contact.
      if (known_[j].trigger) triggers_.push_back(TriggerReport{TriggerPhase::Exit, known_[j].a, known_[j].b});
      Began(t);
      ++j;
    } else {
      if (t.trigger) triggers_.push_back(TriggerReport{TriggerPhase::Stay, t.a->Id(), t.b->Id()});
      ++j;
    }
    // The new entry starts with restart false, so a restart takes effect once.
    next_.push_back(Known{t.key, t.a->Id(), t.b->Id(), t.trigger});
    ++i;
  }
  known_.swap(next_);
}

void ReportCollector::Began(const Touch& t) {
  if (t.trigger) {
    triggers_.push_back(TriggerReport{TriggerPhase::Enter, t.a->Id(), t.b->Id()});
    triggers_.push_back(TriggerReport{TriggerPhase::Stay, t.a->Id(), t.b->Id()});
    return;
  }
  ContactReport& r = contacts_.emplace_back();
  r.a = t.a->Id();
  r.b = t.b->Id();
  r.relativeSpeed = glm::length(VelocityOf(*t.a) - VelocityOf(*t.b));
  const btPersistentManifold& m = *t.manifold;
  for (int k = 0; k < m.getNumContacts(); ++k) {
    const btManifoldPoint& pt = m.getContactPoint(k);
    const ColliderRec* first = ColliderAt(m.getBody0(), pt.m_index0);
    if (first != t.a && first != t.b) continue;
    // Bullet's normal points from body 1 toward body 0; ours toward `a`.
    const btVector3 n = first == t.a ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
    r.points.push_back(ContactPoint{FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5)),
                                    FromBt(n), pt.getDistance()});
  }
}

void ReportCollector::Forget(uint32_t colliderIndex) {
  // Erasing keeps the remaining pairs in key order, as Compare needs.
  std::erase_if(known_, [colliderIndex](const Known& k) { return Involves(k.a, k.b, colliderIndex); });
}

void ReportCollector::Restart(uint32_t colliderIndex) {
  // The "or" keeps a mark set earlier for the pair's other collider.
  for (Known& k : known_) k.restart = k.restart || Involves(k.a, k.b, colliderIndex);
}

}  // namespace tg
