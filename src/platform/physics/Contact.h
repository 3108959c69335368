// Contact: what a component's OnContact receives when a solid collision of
// its entity begins (after the physics step).
//
//   void Enemy::OnContact(const Contact& c) {
//     if (!damagedByLayers.Contains(c.entity->Layer())) return;
//     Vec3 at = c.points[0].point;  // normal points out of the other collider
//     ...
//   }
//
// `collider` and `entity` are the other side; `thisCollider` is the
// receiver's own collider (on its entity or, for a body's entity, on a child).
// The pointers are valid during the call. relativeSpeed is the magnitude of
// the two bodies' relative velocity as the step began (the impact speed).
#pragma once

#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace tg {

class Collider;
class Entity;
class Rigidbody;

struct Contact {
  Collider* collider = nullptr;
  Entity* entity = nullptr;
  Rigidbody* rigidbody = nullptr;  // the other side's body, if it has one
  Collider* thisCollider = nullptr;
  float relativeSpeed = 0;
  std::vector<ContactPoint> points;  // at least one
};

}  // namespace tg
