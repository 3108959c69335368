// Bomb: a prop that explodes on a solid contact with an entity on
// `damagedByLayers`: the explosion effect appears (and goes 3 s later) and
// the bomb disappears. What the blast does to the vehicle comes from the
// vehicle's own contact rule.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

class Bomb : public Component {
  TG_COMPONENT(Bomb)

 public:
  LayerMask damagedByLayers;
  Template explodeFX;

  void OnContact(const Contact& contact) override;

 private:
  void Explode();
};

}  // namespace tg
