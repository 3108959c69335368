// MeshFilter: which mesh the entity's MeshRenderer draws.
//
// `sharedMesh` comes from the data by resource name ("mesh": "Box", a
// primitive, or a mesh resource) and may be shared with other entities.
// `mesh()` returns the entity's own copy, made on first use, for effects that
// change or read their mesh (shattering); `SetMesh` installs a mesh built at
// run time as the entity's own.
#pragma once

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace tg {

class MeshFilter : public Component {
  TG_COMPONENT(MeshFilter)

 public:
  MeshFilter() = default;
  // A clone draws the same mesh and copies it when it asks for its own.
  MeshFilter(const MeshFilter& other) : Component(other), sharedMesh(other.sharedMesh) {}

  std::shared_ptr<Mesh> sharedMesh;

  // nullptr when the filter has no mesh.
  Mesh* mesh();
  void SetMesh(std::shared_ptr<Mesh> m);

 private:
  bool ownMesh_ = false;
};

}  // namespace tg
