// SphereCollider: a sphere of `radius` around `center` (entity space). The
// radius grows with the largest axis of the entity's scale. Weapons and
// shooters set the radius of their detection sphere at run time.
#pragma once

#include "platform/physics/Collider.h"

namespace tg {

class SphereCollider : public Collider {
  TG_COMPONENT(SphereCollider)

 public:
  Vec3 center{0};
  float radius = 0.5f;

 protected:
  Shape MakeShape(Vec3 lossyScale) const override;
  Vec3 Centre() const override { return center; }
  void AppendShapeKey(std::vector<float>& key) const override;
};

}  // namespace tg
