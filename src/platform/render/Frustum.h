// The six planes of a camera's view volume, normals pointing inward.
//
// The visibility pass tests every renderer's world bounds against the main
// camera's volume; the test is conservative (a box near a corner may count
// as inside), as culling needs.
#pragma once

#include <array>

#include "platform/core/Math.h"

namespace tg {

class Frustum {
 public:
  // Planes of the clip volume of `viewProjection` (OpenGL depth -1..1).
  static Frustum FromMatrix(const Mat4& viewProjection);

  // True when the box touches or lies inside the volume.
  bool Intersects(const Bounds& box) const;
  bool Contains(Vec3 point) const;

  // Left, right, bottom, top, near, far.
  const std::array<Plane, 6>& Planes() const { return planes_; }

 private:
  std::array<Plane, 6> planes_;
};

}  // namespace tg
