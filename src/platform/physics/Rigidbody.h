// Rigidbody: makes an entity a physics body.
//
// A dynamic body (the default) falls under gravity, is pushed by forces and
// contacts, and writes its placement back to its entity after each physics
// step; a kinematic one (`isKinematic`) follows its entity's placement and
// pushes dynamic bodies out of its way. The colliders of the entity and of
// its descendants (down to the next Rigidbody) move with it. A body added at
// run time starts with the fresh values below, at rest where its entity is.
//
// Fields may be changed at any time; forces read them at once, the step
// before the next tick. Moving the entity of a dynamic body by hand moves
// the body there. Forces act on dynamic bodies only:
//   rb.AddForce(mass * speed * forward, ForceMode::Impulse);  // a bullet's start
//   rb.AddExplosionForce(15, centre, 3, 1, ForceMode::Impulse);
// An explosion pushes away from `centre`, fading linearly with the distance
// from it to the body's position, to nothing at `radius` (a radius of 0:
// full strength everywhere), the direction taken from a centre
// `upwardsModifier` units lower so that what it throws is lifted.
#pragma once

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PlacementWatch.h"
#include "platform/scene/Component.h"

namespace tg {

class PhysicsSystem;

class Rigidbody : public Component {
  TG_COMPONENT(Rigidbody)

 public:
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;

  Vec3 Velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 AngularVelocity() const;  // radians per second
  void SetAngularVelocity(Vec3 v);
  bool IsSleeping() const;

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
  void AddExplosionForce(float explosionForce, Vec3 explosionPosition, float explosionRadius,
                         float upwardsModifier = 0, ForceMode mode = ForceMode::Force);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsSystem;
  // What the physics system keeps for this body; a copy starts afresh.
  struct Link {
    PhysicsSystem* system = nullptr;
    BodyId id;
    size_t slot = 0;  // place in the system's list
    PlacementWatch watch;    // kinematic: where its entity is
    Vec3 writtenPosition{0};  // dynamic: the local placement written back last
    Quat writtenRotation{kIdentity};
    Pose lastPose;
    float mass = 1, drag = 0, angularDrag = 0.05f;
    bool useGravity = true, isKinematic = false;
    Link() = default;
    Link(const Link&) {}
    Link& operator=(const Link&) = default;
  } link_;
};

}  // namespace tg
