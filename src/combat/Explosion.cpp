/*
 * Runs a blast in a single pass from OnStarted: one sphere query drives both the damage messages
 * and the pushes, then the camera shake and the decal follow, with nothing kept for later frames.
 */
#include "combat/Explosion.h"

#include "camera/CameraController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace tg {

void Explosion::Describe(TypeBuilder<Explosion>& t) {
  t.Name("Explosion")
      .Field("damage", &Explosion::damage)
      .Field("radius", &Explosion::radius)
      .Field("power", &Explosion::power)
      .Field("damageLayers", &Explosion::damageLayers)
      .Field("groundLayers", &Explosion::groundLayers)
      .Field("shakeCamera", &Explosion::shakeCamera)
      .Field("decal", &Explosion::decal);
}

void Explosion::OnStarted() {
  Entity& self = GetEntity();
  self.RequireComponent<SphereCollider>().radius = radius;
  const Vec3 centre = self.Position();
  // The query takes `radius` directly and does not depend on the collider resized above; trigger
  // colliders are ignored.
  for (Collider* hit : Physics::OverlapSphere(GetScene(), centre, radius, damageLayers, QueryTriggers::Ignore)) {
    Entity& victim = hit->GetEntity();
    victim.SendMessage("Damage", damage);
    if (Rigidbody* body = victim.GetComponent<Rigidbody>())
      body->AddExplosionForce(power, centre, radius, 30, ForceMode::Impulse);
  }
  if (shakeCamera) CameraController::instance->ShakeCamera(power * 0.1f, 0.1f);
  if (decal) PlaceDecal(centre);
}

void Explosion::PlaceDecal(Vec3 centre) {
  const Entity& self = GetEntity();
  RaycastHit ground;
  // The start is raised by 0.1 so that ground level with the centre is still hit; for an upright
  // entity the ray ends 1.9 below the centre.
  if (!Physics::Raycast(GetScene(), centre + Vec3(0, 0.1f, 0), -self.Up(), ground, 2, groundLayers,
                        QueryTriggers::Ignore)) {
    decal->SetActive(false);
    return;
  }
  decal->SetPosition(ground.point + self.Up() * 0.1f);
  decal->SetRotation(FromToRotation(kUp, ground.normal));
  decal->SetActive(true);
}

}  // namespace tg
