/*
 * Gives a box its size once, at creation, then supplies the shape and the key of field values the
 * physics system compares.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/ColliderShapeSource.h"
#include "platform/scene/Engine.h"

namespace tg {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  t.Name("BoxCollider").Base<Collider>().Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

void BoxCollider::OnCreated() {
  // A single non-zero component counts as authored: (0, 2, 0) is kept, not fitted.
  if (size != Vec3(0)) return;
  Bounds bounds;
  auto* source = GetEngine().FindService<ColliderShapeSource>();
  if (source && source->rendererBounds && source->rendererBounds(GetEntity(), bounds)) {
    center = bounds.center;
    size = bounds.size();
  } else {
    size = Vec3(1);
  }
}

// A mirrored entity has a negative scale: size 2 at scale -3 must give 6, not -6.
Shape BoxCollider::MakeShape(Vec3 lossyScale) const { return Shape::Box(size * glm::abs(lossyScale)); }

void BoxCollider::AppendShapeKey(std::vector<float>& key) const {
  key.insert(key.end(), {center.x, center.y, center.z, size.x, size.y, size.z});
}

}  // namespace tg
