// PhysicsWorld: the operations on colliders.
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BulletConvert.h"
#include "platform/physics/bullet/BulletScene.h"
#include "platform/physics/bullet/ShapeFactory.h"

namespace tg {
// A problem in the definition does not stop creation. A stale body handle is logged and treated as
// no body, so def.pose then counts as a world placement. A non-finite pose becomes the origin, a
// layer outside 0..31 becomes 0, and an unusable shape leaves btShape null until SetShape supplies
// a good one.
ColliderId PhysicsWorld::CreateCollider(const ColliderDef& def) {
  BodyRec* body = def.body.IsNull() ? nullptr : FindBody(def.body, "CreateCollider");
  ColliderRec& c = s_->colliders.Add();
  c.owner = def.owner;
  c.shape = def.shape;
  c.pose = IsFinite(def.pose) ? Normalised(def.pose) : Pose{};
  if (!IsFinite(def.pose)) Log("CreateCollider: pose is not a finite placement; the origin is used");
  c.layer = LayerTable::IsLayer(def.layer) ? def.layer : 0;
  if (!LayerTable::IsLayer(def.layer)) Log("CreateCollider: layer " + std::to_string(def.layer) + " is not 0..31; 0 is used");
  c.isTrigger = def.isTrigger;
  c.enabled = def.enabled;
  c.layers = &s_->layers;
  std::string problem;
  c.btShape = BuildShape(def.shape, problem);
  // The shape carries the address of the record, so the record must stay at that address for as
  // long as the shape lives. SetShape stores the same pointer on each replacement.
  if (c.btShape) c.btShape->setUserPointer(&c);
  else Log("CreateCollider: " + problem + "; the collider takes no part until it gets a usable shape");
  c.body = body;
  // The link runs both ways, from the collider to its body and back through the body's list, and
  // both ends are in place before RefreshCollider runs.
  if (body) body->colliders.push_back(&c);
  s_->RefreshCollider(c);
  return c.Id();
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
  if (ColliderRec* c = FindCollider(id, "DestroyCollider")) s_->DestroyCollider(*c);
}

bool PhysicsWorld::IsValid(ColliderId id) const { return s_->colliders.Get(id.index, id.generation) != nullptr; }

void* PhysicsWorld::Owner(ColliderId id) const {
  ColliderRec* c = FindCollider(id, "Owner");
  return c ? c->owner : nullptr;
}

// A null handle comes back both for a static collider and for a handle that no longer exists;
// IsValid tells the two apart.
BodyId PhysicsWorld::Body(ColliderId id) const {
  ColliderRec* c = FindCollider(id, "Body");
  return c && c->body ? c->body->Id() : BodyId{};
}

void PhysicsWorld::Attach(ColliderId id, BodyId bodyId, const Pose& pose) {
  ColliderRec* c = FindCollider(id, "Attach");
  if (!c) return;
  BodyRec* body = nullptr;
  // A null handle skips the lookup and leaves body null, which makes the collider static. A handle
  // that is set but finds nothing returns here instead, so a stale body never detaches the
  // collider by accident.
  if (!bodyId.IsNull() && !(body = FindBody(bodyId, "Attach"))) return;
  if (!IsFinite(pose)) {
    Log("Attach: not a finite placement; the collider stays where it is");
    return;
  }
  s_->Attach(*c, body, Normalised(pose));
}

Pose PhysicsWorld::GetPose(ColliderId id) const {
  ColliderRec* c = FindCollider(id, "GetPose");
  return c ? c->pose : Pose{};
}

void PhysicsWorld::SetPose(ColliderId id, const Pose& pose) {
  ColliderRec* c = FindCollider(id, "SetPose");
  if (!c) return;
  if (!IsFinite(pose)) {
    Log("SetPose: not a finite placement; the collider stays where it is");
    return;
  }
  c->pose = Normalised(pose);
  // A solid collider on a body has its pose built into that body, so moving it means rebuilding
  // the body. Any other collider in the world has an object of its own, which is simply moved. One
  // that is not in the world only has its pose stored.
  if (c->IsSolidPartOfBody()) {
    s_->RebuildBody(*c->body);
  } else if (c->inWorld) {
    c->object->setWorldTransform(s_->WorldTransformOf(*c));
    // Bullet does not recompute the bounding box when a transform is set, so without this call the
    // broadphase would go on looking for the collider at its old place.
    s_->world.updateSingleAabb(c->object.get());
  }
}

Pose PhysicsWorld::WorldPose(ColliderId id) const {
  ColliderRec* c = FindCollider(id, "WorldPose");
  return c ? FromBt(s_->WorldTransformOf(*c)) : Pose{};
}

const Shape& PhysicsWorld::GetShape(ColliderId id) const {
  // The fallback is static so that the returned reference outlives the call; a stale handle reads
  // as the default shape, a box of size 1.
  static const Shape kNone;
  ColliderRec* c = FindCollider(id, "GetShape");
  return c ? c->shape : kNone;
}

void PhysicsWorld::SetShape(ColliderId id, const Shape& shape) {
  ColliderRec* c = FindCollider(id, "SetShape");
  if (!c) return;
  std::string problem;
  std::unique_ptr<btCollisionShape> fresh = BuildShape(shape, problem);
  // The new shape is built before anything is changed, so a failure here leaves the collider with
  // its working shape and its old description.
  if (!fresh) {
    Log("SetShape: " + problem + "; the shape is unchanged");
    return;
  }
  fresh->setUserPointer(c);
  // Bullet still points at the old shape until the refresh has replaced it.
  std::unique_ptr<btCollisionShape> old = std::move(c->btShape);
  c->btShape = std::move(fresh);
  c->shape = shape;
  s_->RefreshCollider(*c);
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
  ColliderRec* c = FindCollider(id, "IsTrigger");
  return c && c->isTrigger;
}

void PhysicsWorld::SetTrigger(ColliderId id, bool trigger) {
  ColliderRec* c = FindCollider(id, "SetTrigger");
  // Setting the value it already has must return early, as going on would restart the collider's
  // pairs and report overlaps again that never ended.
  if (!c || c->isTrigger == trigger) return;
  s_->reports.Restart(c->index);
  c->isTrigger = trigger;
  s_->RefreshCollider(*c);
}

int PhysicsWorld::Layer(ColliderId id) const {
  ColliderRec* c = FindCollider(id, "Layer");
  return c ? c->layer : 0;
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
  ColliderRec* c = FindCollider(id, "SetLayer");
  if (!c || c->layer == layer) return;
  // The stored layer is always within 0..31, because CreateCollider and this check keep it so. An
  // invalid value therefore cannot match it above and does reach this message.
  if (!LayerTable::IsLayer(layer)) {
    Log("SetLayer: layer " + std::to_string(layer) + " is not 0..31; layer unchanged");
    return;
  }
  c->layer = layer;
  s_->reports.Restart(c->index);
  s_->RefreshCollider(*c);
}

bool PhysicsWorld::Enabled(ColliderId id) const {
  ColliderRec* c = FindCollider(id, "Enabled");
  return c && c->enabled;
}

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
  ColliderRec* c = FindCollider(id, "SetEnabled");
  if (!c || c->enabled == enabled) return;
  s_->reports.Restart(c->index);
  c->enabled = enabled;
  s_->RefreshCollider(*c);
}

}  // namespace tg
