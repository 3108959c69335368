// PlacementWatch: tells the physics system, cheaply, whether an entity's
// placement in the world may have changed since it last looked.
//
// It remembers the chain of entities from the watched one up to the root,
// with their local position, rotation and scale. Comparing that chain again
// costs a few compares per level, far less than composing world placements
// for every collider on every tick. From `frame` upward (the entity of the
// body a collider moves with) only the scale counts: the body carries the
// collider, so the body's own motion does not move it relative to the body.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace tg {

class Entity;

class PlacementWatch {
 public:
  enum class Change { None, Moved, Reparented };

  // Compares with the last Capture; never dereferences an entity that is no
  // longer in the chain.
  Change Check(const Entity& entity, const Entity* frame) const;
  void Capture(const Entity& entity, const Entity* frame);

 private:
  struct Link {
    const Entity* entity = nullptr;
    Vec3 position{0};
    Quat rotation{kIdentity};
    Vec3 scale{1};
  };
  std::vector<Link> chain_;
  const Entity* frame_ = nullptr;
};

}  // namespace tg
