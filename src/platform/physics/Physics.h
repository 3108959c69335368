// Physics: what game code asks the scene's physics, as static helpers.
//
//   RaycastHit hit;
//   if (Physics::Raycast(GetScene(), origin, -GetEntity().Up(), hit, 2, groundLayers, QueryTriggers::Ignore))
//     decal->SetPosition(hit.point + up * 0.1f);
//   for (Collider* c : Physics::OverlapSphere(GetScene(), p, radius, damageLayers, QueryTriggers::Ignore)) ...
//   int items = Physics::NameToLayer(GetScene(), "Items");
//   Physics::SetGravity(GetScene(), gravity);
//
// Queries see the colliders as they were placed for the last physics step
// (plus colliders enabled or disabled since); call SyncTransforms first to
// include placements changed since then. QueryTriggers::Default includes
// trigger volumes unless the world says otherwise.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/core/Ray.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

class Collider;
class Entity;
class Rigidbody;
class Scene;

struct RaycastHit {
  Collider* collider = nullptr;
  Entity* entity = nullptr;        // the collider's entity
  Rigidbody* rigidbody = nullptr;  // the body the collider moves with, if any
  Vec3 point{0};
  Vec3 normal{0, 1, 0};
  float distance = 0;
};

class Physics {
 public:
  static bool Raycast(Scene& scene, Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kUnlimited,
                      LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::Default);
  static bool Raycast(Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance = kUnlimited,
                      LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::Default);
  static std::vector<Collider*> OverlapSphere(Scene& scene, Vec3 centre, float radius,
                                              LayerMask mask = LayerMask::All(),
                                              QueryTriggers triggers = QueryTriggers::Default);

  static void SetGravity(Scene& scene, Vec3 gravity);
  static Vec3 Gravity(Scene& scene);

  // -1 when no layer has the name.
  static int NameToLayer(Scene& scene, std::string_view name);
  // The mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(Scene& scene, std::initializer_list<std::string_view> names);

  static void SyncTransforms(Scene& scene);
};

}  // namespace tg
