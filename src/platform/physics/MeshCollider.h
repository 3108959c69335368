// MeshCollider: the convex hull of a mesh's vertices (entity space), scaled
// with the entity. The vertices come from the data or from game code; a
// mesh collider created without any asks the entity's mesh for them (through
// the ColliderShapeSource service). Shattered pieces use one each. A collider
// without vertices is logged and takes no part until it gets some.
#pragma once

#include "platform/physics/Collider.h"

namespace tg {

class MeshCollider : public Collider {
  TG_COMPONENT(MeshCollider)

 public:
  std::vector<Vec3> vertices;

  void OnCreated() override;

 protected:
  Shape MakeShape(Vec3 lossyScale) const override;
  void AppendShapeKey(std::vector<float>& key) const override;
};

}  // namespace tg
