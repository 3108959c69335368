#include "platform/physics/bullet/ReportCollector.h"

#include <algorithm>

#include "platform/physics/bullet/BulletConvert.h"
#include "platform/physics/bullet/Records.h"

namespace tg {
namespace {

uint64_t KeyOf(const ColliderRec& a, const ColliderRec& b) {
  return (static_cast<uint64_t>(a.index) << 32) | b.index;
}

Vec3 VelocityOf(const ColliderRec& c) { return c.body ? c.body->stepVelocity : Vec3(0); }

bool IsTriggerObject(const btCollisionObject* o) {
  auto* info = static_cast<const ProxyInfo*>(o->getUserPointer());
  return info && info->trigger;
}

}  // namespace

void ReportCollector::Collect(btDispatcher& dispatcher) {
  Gather(dispatcher);
  SortAndMerge();
  Compare();
  // Bullet keeps old points of shapes that pass through each other (nothing
  // pushes them apart), so a trigger volume's points are dropped once read
  // and the next step finds the overlap afresh.
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    if (IsTriggerObject(manifold->getBody0()) || IsTriggerObject(manifold->getBody1())) manifold->clearManifold();
  }
}

void ReportCollector::Gather(btDispatcher& dispatcher) {
  touches_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    for (int k = 0; k < manifold->getNumContacts(); ++k) {
      const btManifoldPoint& pt = manifold->getContactPoint(k);
      ColliderRec* c0 = ColliderAt(manifold->getBody0(), pt.m_index0);
      ColliderRec* c1 = ColliderAt(manifold->getBody1(), pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool trigger = c0->isTrigger || c1->isTrigger;
      // Bullet keeps points a little before the shapes meet; a trigger
      // volume counts only what really lies inside it.
      if (trigger && pt.getDistance() > 0) continue;
      const bool swapped = c0->index > c1->index;
      ColliderRec* a = swapped ? c1 : c0;
      ColliderRec* b = swapped ? c0 : c1;
      const uint64_t key = KeyOf(*a, *b);
      if (touches_.empty() || touches_.back().key != key) {
        Touch& t = touches_.emplace_back();
        t.key = key;
        t.a = a;
        t.b = b;
        t.trigger = trigger;
      }
      Touch& t = touches_.back();
      if (t.trigger || t.pointCount == kMaxPoints) continue;
      // Bullet's normal points from body 1 toward body 0.
      const btVector3 n = swapped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
      t.points[t.pointCount++] =
          ContactPoint{FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5)), FromBt(n),
                       pt.getDistance()};
    }
  }
}

void ReportCollector::SortAndMerge() {
  std::stable_sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
  size_t out = 0;
  for (size_t i = 0; i < touches_.size(); ++i) {
    if (out > 0 && touches_[out - 1].key == touches_[i].key) {
      Touch& into = touches_[out - 1];
      const Touch& from = touches_[i];
      for (int k = 0; k < from.pointCount && into.pointCount < kMaxPoints; ++k)
        into.points[into.pointCount++] = from.points[k];
      continue;
    }
    if (out != i) touches_[out] = touches_[i];
    ++out;
  }
  touches_.resize(out);
}

void ReportCollector::Compare() {
  triggers_.clear();
  contacts_.clear();
  next_.clear();
  size_t i = 0, j = 0;
  while (i < touches_.size() || j < known_.size()) {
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
    } else {
      if (t.trigger) triggers_.push_back(TriggerReport{TriggerPhase::Stay, t.a->Id(), t.b->Id()});
      ++j;
    }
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
  r.points.assign(t.points.begin(), t.points.begin() + t.pointCount);
}

void ReportCollector::Forget(uint32_t colliderIndex) {
  std::erase_if(known_, [colliderIndex](const Known& k) { return k.a.index == colliderIndex || k.b.index == colliderIndex; });
}

}  // namespace tg
