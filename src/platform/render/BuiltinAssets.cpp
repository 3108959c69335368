#include "platform/render/BuiltinAssets.h"

namespace tg {

// Never freed: they are Objects, and the object table may be gone when
// function statics are destroyed at exit.
const std::shared_ptr<Material>& BuiltinAssets::SpriteMaterial() {
  static auto* m = new std::shared_ptr<Material>(std::make_shared<Material>("Sprites-Default", "Sprite"));
  return *m;
}

const std::shared_ptr<Mesh>& BuiltinAssets::Quad() {
  static auto* quad = new std::shared_ptr<Mesh>([] {
    auto q = std::make_shared<Mesh>("Quad");
    q->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    q->SetNormals(std::vector<Vec3>(4, Vec3(0, 0, -1)));
    q->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    q->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    q->RecalculateBounds();
    return q;
  }());
  return *quad;
}

}  // namespace tg
