// Water: a trigger volume of a level that drops a splash where a body enters.
//
// A solid collider on a layer of `affectedBy` that enters the volume gets a
// clone of `splatFX` at its own x and z, just above the water node's height
// (y + 0.03, so the splash does not flicker in the surface), with identity
// rotation; the effect's template ends itself. Nothing else changes: the
// water neither slows nor harms what enters it. Leaving the water shows
// nothing; a splash made and destroyed within one frame would never be seen.
#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

class Water : public Component {
  TG_COMPONENT(Water)

 public:
  // Layers of the bodies that splash.
  LayerMask affectedBy;
  Template splatFX;

  void OnStarted() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  // The water's own collider, found when started.
  Ref<Collider> thisCollider;
};

}  // namespace tg
