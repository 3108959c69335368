/*
 * Turns the capsule's fields and its entity's scale into a world-size shape, and lists those
 * fields as the key that reveals a change.
 */
#include "platform/physics/CapsuleCollider.h"

namespace tg {

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
  t.Name("CapsuleCollider")
      .Base<Collider>()
      .Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

Shape CapsuleCollider::MakeShape(Vec3 lossyScale) const {
  const Vec3 s = glm::abs(lossyScale);
  // Must come before s[direction], which would read outside the vector.
  if (direction < 0 || direction > 2) return Shape::Capsule(radius, height, direction);  // refused, and logged, by the world
  const float along = s[direction];
  // The remainder wraps round to the other two axes: direction 1 reads s[2] and s[0]. With scale
  // (2, 3, 1), radius 0.5 and height 2 become 1 and 6.
  const float across = std::max(s[(direction + 1) % 3], s[(direction + 2) % 3]);
  return Shape::Capsule(radius * across, height * along, direction);
}

void CapsuleCollider::AppendShapeKey(std::vector<float>& key) const {
  key.insert(key.end(), {center.x, center.y, center.z, radius, height, static_cast<float>(direction)});
}

}  // namespace tg
