/*
 * Passes calls on an entity's body through to the physics world, reached by the system pointer and
 * body id in `link_`. The code here only reads that link; enabling and disabling hand the
 * component itself to the physics system. Without a system, reads give zero or false, and writes
 * are dropped rather than kept for later. Velocity and force calls sync the public fields before
 * they act on the body.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Scene.h"

namespace tg {

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
  t.Name("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic);
}

void Rigidbody::OnEnabled() { GetScene().System<PhysicsSystem>().Add(*this); }

void Rigidbody::OnDisabled() {
  // Skipped when no system holds the body, since the pointer is then null.
  if (link_.system) link_.system->Remove(*this);
}

Vec3 Rigidbody::Velocity() const { return link_.system ? link_.system->World().Velocity(link_.id) : Vec3(0); }

void Rigidbody::SetVelocity(Vec3 v) {
  if (!link_.system) return;
  link_.system->SyncFields(*this);
  link_.system->World().SetVelocity(link_.id, v);
}

Vec3 Rigidbody::AngularVelocity() const {
  return link_.system ? link_.system->World().AngularVelocity(link_.id) : Vec3(0);
}

void Rigidbody::SetAngularVelocity(Vec3 v) {
  if (!link_.system) return;
  link_.system->SyncFields(*this);
  link_.system->World().SetAngularVelocity(link_.id, v);
}

bool Rigidbody::IsSleeping() const { return link_.system && link_.system->World().IsSleeping(link_.id); }

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (!link_.system) return;
  // A mass changed just before this call has to reach the world first: an impulse of 10 adds 5 to
  // the speed at mass 2, but 10 at a stale mass of 1.
  link_.system->SyncFields(*this);
  link_.system->World().AddForce(link_.id, force, mode);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
  if (!link_.system) return;
  link_.system->SyncFields(*this);
  link_.system->World().AddForceAtPosition(link_.id, force, position, mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vec3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  if (!link_.system) return;
  link_.system->SyncFields(*this);
  link_.system->World().AddExplosionForce(link_.id, explosionForce, explosionPosition, explosionRadius,
                                          upwardsModifier, mode);
}

}  // namespace tg
