/*
 * Holds a scene's ambient, fog and shadow values as component fields and offers them to the
 * RenderSystem. Enabling registers this component as the environment, and disabling clears it.
 * Settings packs the current field values into a RenderSettings.
 */
#include "platform/render/RenderEnvironment.h"

#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"

namespace tg {

void RenderEnvironment::Describe(TypeBuilder<RenderEnvironment>& t) {
  t.Name("RenderEnvironment")
      .Field("ambientSky", &RenderEnvironment::ambientSky)
      .Field("ambientGround", &RenderEnvironment::ambientGround)
      .Field("fog", &RenderEnvironment::fog)
      .Field("fogColor", &RenderEnvironment::fogColor)
      .Field("fogStart", &RenderEnvironment::fogStart)
      .Field("fogEnd", &RenderEnvironment::fogEnd)
      .Field("shadows", &RenderEnvironment::shadows)
      .Field("shadowDistance", &RenderEnvironment::shadowDistance)
      .Field("shadowStrength", &RenderEnvironment::shadowStrength);
}

RenderSettings RenderEnvironment::Settings() const {
  // The values are positional: two floats swapped here would still compile and mix up the look.
  return RenderSettings{ambientSky, ambientGround, fog,    fogColor,       fogStart,
                        fogEnd,     shadows,       shadowDistance, shadowStrength};
}

void RenderEnvironment::OnEnabled() { GetScene().System<RenderSystem>().SetEnvironment(this); }

void RenderEnvironment::OnDisabled() {
  // FindSystem may return null, in which case there is nothing to clear.
  if (auto* s = GetScene().FindSystem<RenderSystem>()) s->SetEnvironment(nullptr);
}

}  // namespace tg
