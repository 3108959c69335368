// Collider: the base of the collision shapes attached to entities
// (BoxCollider, SphereCollider, CapsuleCollider, MeshCollider).
//
// A collider belongs to the Rigidbody of its own entity or, failing that, of
// its nearest ancestor that has one, and moves with that body; without one
// it is static. It is solid, or a trigger volume (`isTrigger`) that reports
// overlaps and never pushes. It takes part while it is enabled and its
// entity is active; disabling it ends its overlaps without trigger exits.
// Its physics layer is its entity's layer. A change of layer or of
// `isTrigger` starts its pairs over: what it overlapped hears Exit, then
// Enter for what it still overlaps, judged as what it has become (an item
// dragged onto the vehicle meets its neighbours again as part of it). The
// shape is sized by the entity's scale, and `center` is in the entity's own
// space.
//
// Fields (`isTrigger`, the shape's sizes) and the entity's layer and
// placement may be changed at any time; the physics system takes them before
// the next physics step (Physics::SyncTransforms takes them at once).
// Reports arrive as OnTriggerEnter/Stay/Exit(Collider& other) and
// OnContact(const Contact&) on the enabled components of the collider's
// entity and, when different, of its body's entity (to those whose class
// overrides the hook: the others would do nothing with it).
#pragma once

#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PlacementWatch.h"
#include "platform/scene/Component.h"

namespace tg {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
  TG_COMPONENT(Collider)

 public:
  bool isTrigger = false;

  // The body this collider moves with, or nullptr when it is static (or not
  // taking part).
  Rigidbody* AttachedRigidbody() const { return link_.body; }

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  // The collision shape in world units for an entity of this lossy scale.
  virtual Shape MakeShape(Vec3 lossyScale) const = 0;
  // The shape's centre in the entity's own space.
  virtual Vec3 Centre() const { return Vec3(0); }
  // Appends every field value the shape and centre are made of, so the
  // physics system can tell when they changed.
  virtual void AppendShapeKey(std::vector<float>& key) const = 0;

 private:
  friend class PhysicsSystem;
  // What the physics system keeps for this collider; a copy starts afresh.
  struct Link {
    PhysicsSystem* system = nullptr;
    ColliderId id;
    size_t slot = 0;  // place in the system's list
    Rigidbody* body = nullptr;
    PlacementWatch watch;
    std::vector<float> shapeKey;
    Vec3 scale{1};
    Pose pose;
    int layer = 0;
    bool isTrigger = false;
    Link() = default;
    Link(const Link&) {}
    Link& operator=(const Link&) = default;
  } link_;
};

}  // namespace tg
