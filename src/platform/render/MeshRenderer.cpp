/*
 * Turns the entity's mesh into draw items, one for each sub-mesh that has a material. DrawnMesh
 * finds the MeshFilter and keeps the reference for both the bounds and the drawing. Without a
 * filter or mesh, the bounds are default ones and nothing is drawn.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/scene/Entity.h"

namespace tg {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) { t.Name("MeshRenderer").Base<Renderer>(); }

const Mesh* MeshRenderer::DrawnMesh() const {
  if (!filter_) filter_ = GetEntity().GetComponent<MeshFilter>();
  MeshFilter* f = filter_.Get();
  return f ? f->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::LocalBounds() const {
  const Mesh* m = DrawnMesh();
  return m ? m->GetBounds() : Bounds{};
}

void MeshRenderer::CollectDraws(std::vector<DrawItem>& out) {
  const Mesh* m = DrawnMesh();
  if (!m) return;
  const Mat4 model = GetEntity().LocalToWorld();
  // Three sub-meshes with two materials give at most two items.
  const int count = std::min(m->SubMeshCount(), static_cast<int>(sharedMaterials.size()));
  for (int i = 0; i < count; ++i) {
    if (!sharedMaterials[i]) continue;
    DrawItem d;
    d.mesh = m;
    d.subMesh = i;
    d.material = sharedMaterials[i].get();
    d.model = model;
    out.push_back(d);
  }
}

}  // namespace tg
