#include "combat/Bomb.h"

#include "platform/physics/Contact.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tg {

void Bomb::Describe(TypeBuilder<Bomb>& t) {
  t.Name("Bomb").Field("damagedByLayers", &Bomb::damagedByLayers).Field("explodeFX", &Bomb::explodeFX);
}

// Several contacts can arrive in the same step; the bomb goes off once.
void Bomb::OnContact(const Contact& contact) {
  if (damagedByLayers.Contains(contact.entity->Layer()) && !GetEntity().IsDestroying()) Explode();
}

void Bomb::Explode() {
  Scene& scene = GetScene();
  Entity& fx = scene.Clone(explodeFX, GetEntity().Position(), kIdentity);
  scene.Destroy(fx, 3);
  scene.Destroy(GetEntity());
}

}  // namespace tg
