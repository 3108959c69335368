// BoxCollider: a box of `size` around `center`, in the entity's own space.
//
// A fresh box has size (0, 0, 0), which means "fit what the entity shows":
// when created it takes the bounds of the entity's renderer (through the
// ColliderShapeSource service), or a unit cube when there is none. This is
// how a box added at run time (the vehicle's parts at death, the triangles
// of a split mesh) gets the size of its model.
#pragma once

#include "platform/physics/Collider.h"

namespace tg {

class BoxCollider : public Collider {
  TG_COMPONENT(BoxCollider)

 public:
  Vec3 center{0};
  Vec3 size{0};

  void OnCreated() override;

 protected:
  Shape MakeShape(Vec3 lossyScale) const override;
  Vec3 Centre() const override { return center; }
  void AppendShapeKey(std::vector<float>& key) const override;
};

}  // namespace tg
