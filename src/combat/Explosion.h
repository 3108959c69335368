// Explosion: acts once, when its entity starts (an effect cloned by a bomb
// or a prop): sends "Damage" with `damage` to everything on `damageLayers`
// within `radius` and pushes what has a physics body, shakes the camera by
// `power`, and lays the optional scorch `decal` on the ground just below
// (hidden when there is no ground within 2 units).
#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

class Explosion : public Component {
  TG_COMPONENT(Explosion)

 public:
  float damage = 99;
  float radius = 10;
  float power = 3;
  LayerMask damageLayers;
  LayerMask groundLayers;
  bool shakeCamera = true;
  Ref<Entity> decal;

  void OnStarted() override;

 private:
  void PlaceDecal(Vec3 centre);
};

}  // namespace tg
