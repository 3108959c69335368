// Renderer: the base of everything that draws in the 3D scene (mesh
// renderers, sprite renderers, world labels).
//
// A renderer holds its materials as shared ones (`sharedMaterials`, from the
// data by resource name). `materials()` / `material()` hand out the
// renderer's own copies, made on first use and kept from then on, so a tint
// or a texture scroll stays on this renderer; `SetMaterial` puts a material
// (shared) in the first slot. `WorldBounds()` is the box around the drawn
// geometry in world space; `IsVisible()` tells whether the main camera's view
// volume held it at the last render pass, which also sends OnBecameVisible /
// OnBecameInvisible to the enabled components of the renderer's entity when
// that changes (headless too).
#pragma once

#include <memory>
#include <vector>

#include "platform/render/FrameContent.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace tg {

class Renderer : public Component {
  TG_COMPONENT(Renderer)

 public:
  Renderer() = default;
  // A clone shares the original's materials until it asks for its own.
  Renderer(const Renderer& other);

  std::vector<std::shared_ptr<Material>> sharedMaterials;

  std::vector<std::shared_ptr<Material>>& materials();
  // The first own copy; nullptr when the renderer has no material.
  Material* material();
  std::shared_ptr<Material> sharedMaterial() const;
  void SetMaterial(std::shared_ptr<Material> m);
  void SetMaterials(std::vector<std::shared_ptr<Material>> m);

  bool IsVisible() const { return visible_; }
  Bounds WorldBounds() const;
  // The box around the geometry in the entity's own space.
  virtual Bounds LocalBounds() const = 0;
  // Appends this renderer's draws (the render system, per camera).
  virtual void CollectDraws(std::vector<DrawItem>& out) = 0;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class RenderSystem;
  bool ownMaterials_ = false;
  bool visible_ = false;
};

}  // namespace tg
