// PhysicsSystem: the scene's physics, one per scene (scene.System<PhysicsSystem>()).
//
// It owns the scene's PhysicsWorld and keeps it in line with the Rigidbody
// and Collider components, which join in their OnEnabled and leave in their
// OnDisabled. Each fixed tick, after the scene has run every component's
// OnPhysicsTick, PhysicsStep:
//   1. takes what changed since the last tick into the world: parents (a
//      collider belongs to the body of its nearest entity that has one),
//      static and kinematic placements, dynamic bodies moved by hand, scales,
//      layers and the fields of bodies and colliders;
//   2. steps the world once (0.02 s);
//   3. writes the dynamic bodies' placements back to their entities;
//   4. dispatches the step's reports through Scene::Dispatch: trigger
//      enter/stay/exit and contacts go to the enabled components of each
//      collider's entity and, when different, of its body's entity.
// The layer names start as the engine's, gravity and the layer pairs that
// never meet as the data's settings say (the PhysicsSettings service);
// World() changes them at run time.
#pragma once

#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

namespace tg {

class Collider;
class Rigidbody;

class PhysicsSystem : public SceneSystem {
 public:
  static constexpr SystemOrder kOrder = SystemOrder::Physics;
  explicit PhysicsSystem(Scene& scene);

  PhysicsWorld& World() { return world_; }
  const PhysicsWorld& World() const { return world_; }

  void PhysicsStep() override;
  // Step 1 above, at once: queries made now see what game code just moved.
  void SyncTransforms();

  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(Collider& collider);
  void Remove(Collider& collider);
  // The body's fields into the world (forces read them at once).
  void SyncFields(Rigidbody& body);

  // The component behind a world handle, or nullptr when it is gone.
  Collider* ColliderOf(ColliderId id) const;

 private:
  template <class T>
  static void SwapRemove(std::vector<T*>& list, size_t slot);
  Rigidbody* NearestBody(const Entity& e) const;
  // Finds the collider's body and places it there (or as a static collider).
  void Resolve(Collider& c);
  Pose PoseFor(const Collider& c, const Rigidbody* body) const;
  void SyncBody(Rigidbody& b);
  void SyncCollider(Collider& c);
  void WriteBack();
  void DispatchReports();
  void SendTrigger(Collider& self, Collider& other, TriggerPhase phase);
  void SendContact(Collider& self, Collider& other, const ContactReport& r, bool selfIsA);
  // Calls `hook` on the enabled components of the collider's entity and of
  // its body's entity when that is another one, those whose type hears it.
  template <class Hook>
  void SendTo(Collider& self, bool TypeInfo::*hears, const char* operation, Hook&& hook);

  Scene& scene_;
  PhysicsWorld world_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<float> keyScratch_;
  std::vector<Ref<Component>> receivers_;
};

}  // namespace tg
