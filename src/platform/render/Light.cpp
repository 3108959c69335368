/*
 * Keeps a light listed in its scene's RenderSystem while it is enabled, and hands out its settings
 * with the entity's current position and direction as a plain value.
 */
#include "platform/render/Light.h"

#include "platform/render/RenderSystem.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tg {

void Light::Describe(TypeBuilder<Light>& t) {
  t.Name("Light")
      .Field("lightType", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range);
}

LightData Light::Data() const {
  const Entity& e = GetEntity();
  return LightData{type, e.Position(), e.Forward(), color, intensity, range};
}

void Light::OnEnabled() { GetScene().System<RenderSystem>().Add(*this); }

void Light::OnDisabled() {
  // Looks the system up without requiring it, so disabling does nothing in a scene that has none.
  if (auto* s = GetScene().FindSystem<RenderSystem>()) s->Remove(*this);
}

}  // namespace tg
