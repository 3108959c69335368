/*
 * Manages a renderer's materials, its world box and its place in the RenderSystem's list, which
 * follows the enabled state. Shared and own materials live in the same vector, and ownMaterials_
 * tells whether its entries have been replaced by copies.
 */
#include "platform/render/Renderer.h"

#include "platform/render/RenderSystem.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tg {

void Renderer::Describe(TypeBuilder<Renderer>& t) {
  t.Name("Renderer").Field("materials", &Renderer::sharedMaterials).State("isVisible", &Renderer::visible_);
}

// ownMaterials_ and visible_ start out false here, so the clone makes its own copies even when the
// original already had some.
Renderer::Renderer(const Renderer& o) : Component(o), sharedMaterials(o.sharedMaterials) {}

std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  if (!ownMaterials_) {
    // Copies take over the slots in place, and empty slots stay empty, so material() can return
    // null for a non-empty list.
    for (auto& m : sharedMaterials)
      if (m) m = Material::Instantiate(*m);
    ownMaterials_ = true;
  }
  return sharedMaterials;
}

Material* Renderer::material() {
  auto& own = materials();
  return own.empty() ? nullptr : own.front().get();
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  if (sharedMaterials.empty()) sharedMaterials.resize(1);
  sharedMaterials.front() = std::move(m);
  // The slot now holds a shared material; asking for own copies copies it.
  ownMaterials_ = false;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> m) {
  sharedMaterials = std::move(m);
  ownMaterials_ = false;
}

Bounds Renderer::WorldBounds() const {
  const Bounds local = LocalBounds();
  const Mat4 m = GetEntity().LocalToWorld();
  // The box around the turned box: centre moves, extents add up per axis.
  Vec3 center = Vec3(m * Vec4(local.center, 1));
  Vec3 extents(0);
  // Extents (2, 1, 1) turned 90 degrees about z become (1, 2, 1).
  for (int axis = 0; axis < 3; ++axis) extents += glm::abs(Vec3(m[axis])) * local.extents[axis];
  return Bounds{center, extents};
}

void Renderer::OnEnabled() { GetScene().System<RenderSystem>().Add(*this); }

void Renderer::OnDisabled() {
  // Cleared without a hook call; once enabled again in view, the renderer is reported as newly
  // visible.
  visible_ = false;
  if (auto* s = GetScene().FindSystem<RenderSystem>()) s->Remove(*this);
}

}  // namespace tg
