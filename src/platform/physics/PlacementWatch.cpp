#include "platform/physics/PlacementWatch.h"

#include "platform/scene/Entity.h"

namespace tg {

PlacementWatch::Change PlacementWatch::Check(const Entity& entity, const Entity* frame) const {
  if (frame != frame_) return Change::Reparented;
  Change change = Change::None;
  size_t i = 0;
  bool carried = false;  // at or above the frame: only the scale counts
  for (const Entity* e = &entity; e; e = e->Parent(), ++i) {
    // `e` is the watched entity or one of its present ancestors, so alive.
    if (i == chain_.size() || chain_[i].entity != e) return Change::Reparented;
    carried = carried || e == frame;
    const Link& l = chain_[i];
    if (l.scale != e->LocalScale() || (!carried && (l.position != e->LocalPosition() || l.rotation != e->LocalRotation())))
      change = Change::Moved;
  }
  return i == chain_.size() ? change : Change::Reparented;
}

void PlacementWatch::Capture(const Entity& entity, const Entity* frame) {
  frame_ = frame;
  chain_.clear();
  for (const Entity* e = &entity; e; e = e->Parent())
    chain_.push_back(Link{e, e->LocalPosition(), e->LocalRotation(), e->LocalScale()});
}

}  // namespace tg
