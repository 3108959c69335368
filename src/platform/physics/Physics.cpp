/*
 * Translates between game code, which speaks of scenes, entities and colliders, and the physics
 * world, which speaks of ids and bit masks. Each helper fetches the scene's PhysicsSystem, works
 * on its world, and maps any ids that come back to Collider pointers through ColliderOf.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Engine.h"

namespace tg {

bool Physics::Raycast(Scene& scene, Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
  PhysicsSystem& system = scene.System<PhysicsSystem>();
  RayHit found;
  if (!system.World().Raycast(origin, direction, found, maxDistance, mask.value, triggers)) return false;
  Collider* c = system.ColliderOf(found.collider);
  // A hit whose id has no Collider counts as a miss. The caller's hit is written only after this
  // test, so it is unchanged whenever false is returned.
  if (!c) return false;
  hit.collider = c;
  hit.entity = &c->GetEntity();
  hit.rigidbody = c->AttachedRigidbody();
  hit.point = found.point;
  hit.normal = found.normal;
  hit.distance = found.distance;
  return true;
}

bool Physics::Raycast(Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
  return Raycast(scene, ray.origin, ray.direction, hit, maxDistance, mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Scene& scene, Vec3 centre, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
  PhysicsSystem& system = scene.System<PhysicsSystem>();
  std::vector<Collider*> out;
  // Ids without a Collider are dropped, so the result holds no null pointers.
  for (ColliderId id : system.World().OverlapSphere(centre, radius, mask.value, triggers))
    if (Collider* c = system.ColliderOf(id)) out.push_back(c);
  return out;
}

void Physics::SetGravity(Scene& scene, Vec3 gravity) { scene.System<PhysicsSystem>().World().SetGravity(gravity); }

Vec3 Physics::Gravity(Scene& scene) { return scene.System<PhysicsSystem>().World().Gravity(); }

int Physics::NameToLayer(Scene& scene, std::string_view name) {
  const int layer = scene.System<PhysicsSystem>().World().NameToLayer(name);
  // The scene's own layer names win; the engine's are asked only when the world does not know the
  // name.
  return layer >= 0 ? layer : scene.GetEngine().LayerFromName(std::string(name));
}

LayerMask Physics::GetMask(Scene& scene, std::initializer_list<std::string_view> names) {
  LayerMask mask;
  // The test for a negative layer also protects the shift, which is undefined for -1. A name found
  // on layer 3 adds 1 << 3 = 8, and repeating it changes nothing.
  for (std::string_view n : names)
    if (int layer = NameToLayer(scene, n); layer >= 0) mask.value |= 1u << layer;
  return mask;
}

void Physics::SyncTransforms(Scene& scene) { scene.System<PhysicsSystem>().SyncTransforms(); }

}  // namespace tg
