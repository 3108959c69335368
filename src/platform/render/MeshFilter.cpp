/*
 * Lets an entity draw a shared mesh until mesh() first swaps in a private copy; ownMesh_ remembers
 * this, so later calls return that same copy.
 */
#include "platform/render/MeshFilter.h"

namespace tg {

void MeshFilter::Describe(TypeBuilder<MeshFilter>& t) { t.Name("MeshFilter").Field("mesh", &MeshFilter::sharedMesh); }

Mesh* MeshFilter::mesh() {
  if (!sharedMesh) return nullptr;
  if (!ownMesh_) {
    auto copy = std::make_shared<Mesh>(*sharedMesh);
    copy->name = sharedMesh->name + " Instance";
    sharedMesh = std::move(copy);
    ownMesh_ = true;
  }
  return sharedMesh.get();
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> m) {
  sharedMesh = std::move(m);
  ownMesh_ = true;
}

}  // namespace tg
