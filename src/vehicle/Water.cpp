#include "vehicle/Water.h"

#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"

namespace tg {

namespace {

// Just above the surface, so the splash does not fight with it for depth.
constexpr float kSplashLift = 0.03f;

}  // namespace

void Water::Describe(TypeBuilder<Water>& t) {
  t.Name("Water")
      .Field("affectedBy", &Water::affectedBy)
      .Field("splatFX", &Water::splatFX)
      .State("thisCollider", &Water::thisCollider);
}

void Water::OnStarted() { thisCollider = GetEntity().GetComponent<Collider>(); }

void Water::OnTriggerEnter(Collider& other) {
  if (other.isTrigger) return;
  const Entity& body = other.GetEntity();
  if (!affectedBy.Contains(body.Layer())) return;
  const Vec3 at = body.Position();
  GetScene().Clone(splatFX, Vec3(at.x, GetEntity().Position().y + kSplashLift, at.z), kIdentity);
}

}  // namespace tg
