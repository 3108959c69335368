#include "platform/render/Frustum.h"

namespace tg {

Frustum Frustum::FromMatrix(const Mat4& m) {
  // Rows of the matrix (glm is column-major: m[col][row]).
  auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  const std::array<Vec4, 6> raw{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  Frustum f;
  for (size_t i = 0; i < 6; ++i) {
    Vec3 n(raw[i]);
    float len = glm::length(n);
    if (len < 1e-20f) len = 1;
    f.planes_[i].normal = n / len;
    f.planes_[i].distance = raw[i].w / len;
  }
  return f;
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const Plane& p : planes_) {
    // Distance of the box corner farthest along the plane normal.
    float reach = glm::dot(glm::abs(p.normal), box.extents);
    if (glm::dot(p.normal, box.center) + p.distance + reach < 0) return false;
  }
  return true;
}

bool Frustum::Contains(Vec3 point) const {
  for (const Plane& p : planes_)
    if (glm::dot(p.normal, point) + p.distance < 0) return false;
  return true;
}

}  // namespace tg
