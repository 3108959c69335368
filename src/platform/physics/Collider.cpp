/*
 * Joins the scene's physics system when enabled and leaves it when disabled.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Scene.h"

namespace tg {

void Collider::Describe(TypeBuilder<Collider>& t) { t.Name("Collider").Field("isTrigger", &Collider::isTrigger); }

void Collider::OnEnabled() { GetScene().System<PhysicsSystem>().Add(*this); }

void Collider::OnDisabled() {
  // Leaves through the link, so a collider without a linked system is skipped.
  if (link_.system) link_.system->Remove(*this);
}

}  // namespace tg
