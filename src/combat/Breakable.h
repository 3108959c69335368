// Breakable: a destructible prop of a level (crate, fence, barrel). Every
// counting hit costs it 1 health whatever hit it: a solid contact faster
// than `breakVelocity`, or any entry into its trigger volume, from an
// entity on `damageByLayers`; an explosion's "Damage" message costs its
// amount. At zero it breaks once: an effect, optionally its pieces under
// "parts" thrown outward (they stay in the level), optionally a reward, and
// optionally its own removal.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

class Breakable : public Component {
  TG_COMPONENT(Breakable)

 public:
  float health = 100;
  LayerMask damageByLayers;
  float breakVelocity = 1;
  Template hitFX;
  Template breakFX;
  bool collapseOnBreak = false;
  bool destroyOnBreak = true;
  Template spawnOnBreak;

  void OnStarted() override;
  void OnContact(const Contact& contact) override;
  void OnTriggerEnter(Collider& other) override;

  // A hit at the prop's own position, without a direction.
  void Damage(float amount);
  // A hit at a point; the hit effect faces against the normal.
  void Damage(float amount, Vec3 hitPos, Vec3 hitNormal);
  // Breaks the prop at once, whatever its health; only the first call acts.
  void Break();

 private:
  void Collapse();

  float currentHealth = 0;
  bool broken = false;
};

}  // namespace tg
