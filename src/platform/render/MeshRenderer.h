// MeshRenderer: draws the mesh of the entity's MeshFilter, sub-mesh i with
// material i (sub-meshes without a material are not drawn). Its bounds are
// the mesh's bounds carried into world space.
#pragma once

#include "platform/core/Ref.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace tg {

class MeshRenderer : public Renderer {
  TG_COMPONENT(MeshRenderer)

 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& other) : Renderer(other) {}

  Bounds LocalBounds() const override;
  void CollectDraws(std::vector<DrawItem>& out) override;

 private:
  const Mesh* DrawnMesh() const;
  mutable Ref<MeshFilter> filter_;
};

}  // namespace tg
