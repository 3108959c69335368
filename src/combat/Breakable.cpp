/*
 * Funnels contacts, trigger entries and "Damage" messages into the three-argument Damage, which
 * lowers `currentHealth` and then either shows the hit effect or calls Break. OnStarted has to run
 * before the first hit, since it fills that counter. Break can also be called directly; its
 * `broken` flag lets the effects happen once.
 */
#include "combat/Breakable.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tg {

void Breakable::Describe(TypeBuilder<Breakable>& t) {
  t.Name("Breakable")
      .Field("health", &Breakable::health)
      .State("currentHealth", &Breakable::currentHealth)
      .Field("damageByLayers", &Breakable::damageByLayers)
      .Field("breakVelocity", &Breakable::breakVelocity)
      .Field("hitFX", &Breakable::hitFX)
      .Field("breakFX", &Breakable::breakFX)
      .Field("collapseOnBreak", &Breakable::collapseOnBreak)
      .Field("destroyOnBreak", &Breakable::destroyOnBreak)
      .Field("spawnOnBreak", &Breakable::spawnOnBreak)
      .State("broken", &Breakable::broken)
      .Message("Damage", static_cast<void (Breakable::*)(float)>(&Breakable::Damage));
}

// Until this runs the counter is 0, so a hit of 1 would break the prop at once.
void Breakable::OnStarted() { currentHealth = health; }

void Breakable::OnContact(const Contact& contact) {
  // The speed test is strict: with `breakVelocity` 1, a contact at exactly 1 costs nothing.
  if (!damageByLayers.Contains(contact.entity->Layer()) || contact.relativeSpeed <= breakVelocity) return;
  const ContactPoint& first = contact.points.front();
  Damage(1, first.point, first.normal);
}

void Breakable::OnTriggerEnter(Collider& other) {
  if (damageByLayers.Contains(other.GetEntity().Layer())) Damage(1);
}

void Breakable::Damage(float amount) { Damage(amount, GetEntity().Position(), Vec3(0)); }

void Breakable::Damage(float amount, Vec3 hitPos, Vec3 hitNormal) {
  // From 2.5, hits of 1 leave 1.5, 0.5 and -0.5, so the third one breaks the prop.
  currentHealth -= amount;
  if (currentHealth <= 0) {
    Break();
    return;
  }
  // A broken prop that stayed only keeps count.
  if (broken || !hitFX) return;
  // A zero normal marks a hit without direction, which gives LookRotation nothing to face.
  const Quat facing = hitNormal == Vec3(0) ? kIdentity : LookRotation(-hitNormal);
  GetScene().Clone(hitFX, hitPos, facing);
}

void Breakable::Break() {
  if (broken) return;
  broken = true;
  Entity& self = GetEntity();
  // Looked up on demand, so a prop with neither effect nor reward needs no Renderer here.
  const auto centre = [&self] { return self.RequireComponent<Renderer>().WorldBounds().center; };
  if (breakFX) GetScene().Clone(breakFX, centre(), self.Rotation());
  if (collapseOnBreak) Collapse();
  if (spawnOnBreak) GetScene().Clone(spawnOnBreak, centre(), kIdentity);
  if (destroyOnBreak) GetScene().Destroy(self);
}

// The pieces leave the prop for the top of the scene, so they outlive it.
void Breakable::Collapse() {
  Entity& parts = GetEntity().Require("parts");
  parts.SetActive(true);
  Random& random = GetEngine().random;
  const Vec3 position = GetEntity().Position();
  for (Entity* piece : parts.Children()) {
    Rigidbody& body = piece->AddComponent<Rigidbody>();
    const float strength = random.Range(8.0f, 16.0f);
    // Each piece draws its own strength and blast centre, so the pieces scatter unevenly.
    body.AddExplosionForce(strength, position + random.InsideUnitSphere(), 1, 0.3f, ForceMode::Impulse);
  }
  // Detached after the loop, because the loop walks this same child list.
  parts.DetachChildren();
}

}  // namespace tg
