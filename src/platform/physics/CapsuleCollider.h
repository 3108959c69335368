// CapsuleCollider: a capsule around `center` (entity space) whose full
// `height` (both caps included) runs along `direction` (0 x, 1 y, 2 z). The
// height follows the entity's scale along that axis, the radius the larger
// of the other two. The vehicle's body is one.
#pragma once

#include "platform/physics/Collider.h"

namespace tg {

class CapsuleCollider : public Collider {
  TG_COMPONENT(CapsuleCollider)

 public:
  Vec3 center{0};
  float radius = 0.5f;
  float height = 2;
  int direction = 1;

 protected:
  Shape MakeShape(Vec3 lossyScale) const override;
  Vec3 Centre() const override { return center; }
  void AppendShapeKey(std::vector<float>& key) const override;
};

}  // namespace tg
