// Bullet collision shapes from Shape descriptions. Internal to the physics
// module.
//
// Sizes are taken by magnitude and kept above a small minimum, so a flat box
// (the box of a single triangle) is still a valid solid. The collision
// margin Bullet keeps around hulls is small, so pieces do not float visibly.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>

#include "platform/physics/PhysicsTypes.h"

namespace tg {

// The shape, or null with `problem` saying why it cannot be built (no
// vertices, a value that is not a finite number, a capsule axis out of range).
std::unique_ptr<btCollisionShape> BuildShape(const Shape& shape, std::string& problem);

}  // namespace tg
