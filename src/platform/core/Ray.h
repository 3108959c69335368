// A half-line in world space: where picking, aiming and ray casts start.
//
// Cameras make rays through screen points (the pointer), physics casts them
// against colliders. The direction is kept at unit length by the makers.
#pragma once

#include "platform/core/Math.h"

namespace tg {

struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace tg
