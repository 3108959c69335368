/*
 * Gives the collider base a sphere scaled to its entity, and the unscaled numbers that describe
 * it.
 */
#include "platform/physics/SphereCollider.h"

namespace tg {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
  t.Name("SphereCollider").Base<Collider>().Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
}

Shape SphereCollider::MakeShape(Vec3 lossyScale) const {
  // Mirrored axes count by their size: radius 0.5 at scale (-3, 1, 2) gives 1.5.
  const Vec3 s = glm::abs(lossyScale);
  return Shape::Sphere(radius * std::max(s.x, std::max(s.y, s.z)));
}

void SphereCollider::AppendShapeKey(std::vector<float>& key) const {
  key.insert(key.end(), {center.x, center.y, center.z, radius});
}

}  // namespace tg
