/*
 * Mirrors a scene's Rigidbody and Collider components into a PhysicsWorld and carries the results
 * back to entities and components. Each component's link_ holds its world handle and the values
 * last sent, so a sync compares fields with that cache and passes on only the differences. A set
 * link_.system marks a component as joined, and link_.slot must match its position in bodies_ or
 * colliders_. Add chooses a collider's body at first, and Resolve chooses it again when a body
 * joins or leaves or the entity is reparented. Reports travel from handles through ColliderOf to
 * SendTo, which calls the component hooks.
 */
#include "platform/physics/PhysicsSystem.h"

#include <typeinfo>

#include "platform/data/PhysicsSettings.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"

namespace tg {
namespace {

Pose WorldPoseOf(const Entity& e) { return Pose{e.Position(), e.Rotation()}; }

// Whether the component's class overrides the report hook named by
// `hears` (a class derived from a described one without its own
// description may, so it hears everything).
bool Hears(const Component& c, bool TypeInfo::*hears) {
  // A class with no recorded cppType counts as hearing everything too.
  const TypeInfo& t = c.Type();
  return !t.cppType || *t.cppType != typeid(c) || t.*hears;
}

// The lossy scale of a turning entity wobbles in its last bits as its
// rotation is composed; a shape is rebuilt (and its pairs with it) only for
// a change larger than that.
bool ScaleChanged(Vec3 now, Vec3 before) {
  // The tolerance is relative per axis but never below 1e-5. A scale of 100 may drift by 0.001
  // before it counts as changed, while scales of 1 and 0.01 both get 0.00001.
  const Vec3 tolerance = 1e-5f * glm::max(glm::abs(before), Vec3(1));
  return glm::any(glm::greaterThan(glm::abs(now - before), tolerance));
}

}  // namespace

PhysicsSystem::PhysicsSystem(Scene& scene) : scene_(scene) {
  Engine& engine = scene.GetEngine();
  // The sink is set before the settings below, so complaints about them reach the engine's log. It
  // keeps a reference to the engine, which must therefore outlive world_.
  world_.SetLogSink([&engine](const std::string& line) { engine.LogWarning(line); });
  for (int i = 0; i < kLayerCount; ++i)
    if (!engine.layerNames[i].empty()) world_.SetLayerName(i, engine.layerNames[i]);
  if (const PhysicsSettings* settings = engine.FindService<PhysicsSettings>()) {
    world_.SetGravity(settings->gravity);
    for (const auto& [a, b] : settings->ignoredPairs) world_.SetLayersInteract(a, b, false);
  }
}

// --- joining and leaving

template <class T>
void PhysicsSystem::SwapRemove(std::vector<T*>& list, size_t slot) {
  // The last entry fills the gap and learns its new slot, so removal takes constant time but does
  // not keep the order. Removing A from A, B, C leaves C, B with C at slot 0. If the entry is
  // itself the last, it is assigned to itself and then popped.
  list[slot] = list.back();
  list[slot]->link_.slot = slot;
  list.pop_back();
}

void PhysicsSystem::Add(Rigidbody& b) {
  if (b.link_.system) return;
  Entity& e = b.GetEntity();
  BodyDef def;
  def.type = b.isKinematic ? BodyType::Kinematic : BodyType::Dynamic;
  def.pose = WorldPoseOf(e);
  def.mass = b.mass;
  def.useGravity = b.useGravity;
  def.drag = b.drag;
  def.angularDrag = b.angularDrag;
  def.owner = &b;
  Rigidbody::Link& l = b.link_;
  // The id and system must be set before the walk below, because NearestBody passes over any body
  // whose link has no system.
  l.id = world_.CreateBody(def);
  l.system = this;
  l.slot = bodies_.size();
  bodies_.push_back(&b);
  l.mass = b.mass;
  l.drag = b.drag;
  l.angularDrag = b.angularDrag;
  l.useGravity = b.useGravity;
  l.isKinematic = b.isKinematic;
  l.watch.Capture(e, nullptr);
  // These start as the entity's current local placement, so the first SyncBody does not take the
  // body for one moved by hand.
  l.writtenPosition = e.LocalPosition();
  l.writtenRotation = e.LocalRotation();
  l.lastPose = def.pose;
  // The colliders below it now move with it (down to the next body).
  e.Walk(false, [this](Entity& x) {
    // Resolve searches upward from each collider, so one that sits under a nearer body gets that
    // body again and not this one.
    for (auto& comp : x.Components())
      if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->link_.system) Resolve(*c);
    return true;
  });
}

void PhysicsSystem::Remove(Rigidbody& b) {
  if (!b.link_.system) return;
  const BodyId id = b.link_.id;
  SwapRemove(bodies_, b.link_.slot);
  // The link is cleared before the colliders are resolved, so NearestBody no longer finds this
  // body and goes on to one higher up, or to none. The id was copied first because clearing the
  // link wipes it.
  b.link_ = Rigidbody::Link();
  world_.DestroyBody(id);  // its colliders stay, static, until resolved again
  // Each collider that still points to this body is resolved here; otherwise its link would keep a
  // pointer to a component that has left.
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i]->link_.body == &b) Resolve(*colliders_[i]);
}

void PhysicsSystem::Add(Collider& c) {
  if (c.link_.system) return;
  Entity& e = c.GetEntity();
  Collider::Link& l = c.link_;
  l.system = this;
  l.slot = colliders_.size();
  colliders_.push_back(&c);
  l.layer = e.Layer();
  l.isTrigger = c.isTrigger;
  l.shapeKey.clear();
  c.AppendShapeKey(l.shapeKey);
  // The body and scale come first because PoseFor needs the body and MakeShape the scale.
  l.body = NearestBody(e);
  l.scale = e.LossyScale();
  l.pose = PoseFor(c, l.body);
  ColliderDef def;
  def.shape = c.MakeShape(l.scale);
  def.body = l.body ? l.body->link_.id : BodyId{};
  def.pose = l.pose;
  def.layer = l.layer;
  def.isTrigger = l.isTrigger;
  def.owner = &c;
  l.id = world_.CreateCollider(def);
  l.watch.Capture(e, l.body ? &l.body->GetEntity() : nullptr);
}

void PhysicsSystem::Remove(Collider& c) {
  if (!c.link_.system) return;
  const ColliderId id = c.link_.id;
  SwapRemove(colliders_, c.link_.slot);
  c.link_ = Collider::Link();
  world_.DestroyCollider(id);
}

// Validity is tested first so that a vanished collider gives a quiet nullptr, where Owner would
// log a complaint. The cast fits what Add stores as owner, a Collider pointer.
Collider* PhysicsSystem::ColliderOf(ColliderId id) const {
  return world_.IsValid(id) ? static_cast<Collider*>(world_.Owner(id)) : nullptr;
}

// --- placement

Rigidbody* PhysicsSystem::NearestBody(const Entity& e) const {
  // The search begins at the entity itself, so a body on the same entity wins over any above it.
  for (const Entity* x = &e; x; x = x->Parent())
    if (Rigidbody* b = x->GetComponent<Rigidbody>(); b && b->link_.system) return b;
  return nullptr;
}

// World bodies have no scale, so the scale has to be worked into the collider's offset: on the
// body's own entity, a centre of (0,1,0) at scale 2 becomes (0,2,0).
Pose PhysicsSystem::PoseFor(const Collider& c, const Rigidbody* body) const {
  const Entity& e = c.GetEntity();
  // On the body's own entity the collider sits at its centre, unrotated.
  if (body && &body->GetEntity() == &e) return Pose{c.Centre() * e.LossyScale(), kIdentity};
  const Pose world{e.TransformPoint(c.Centre()), e.Rotation()};
  if (!body) return world;
  const Entity& frame = body->GetEntity();
  // Undoing the body's rotation turns a world offset into one in the body's frame. For a body at
  // (10,0,0) turned 180 degrees about y, a collider at (13,0,0) gets the offset (-3,0,0).
  const Quat toFrame = glm::inverse(frame.Rotation());
  return Pose{toFrame * (world.position - frame.Position()), toFrame * world.rotation};
}

void PhysicsSystem::Resolve(Collider& c) {
  Entity& e = c.GetEntity();
  Collider::Link& l = c.link_;
  l.body = NearestBody(e);
  const Vec3 scale = e.LossyScale();
  // Only a change of scale rebuilds the shape here. The shapeKey is left alone, so SyncCollider
  // still notices changed shape fields.
  if (ScaleChanged(scale, l.scale)) {
    l.scale = scale;
    world_.SetShape(l.id, c.MakeShape(scale));
  }
  l.pose = PoseFor(c, l.body);
  world_.Attach(l.id, l.body ? l.body->link_.id : BodyId{}, l.pose);
  l.watch.Capture(e, l.body ? &l.body->GetEntity() : nullptr);
}

// --- before each step

void PhysicsSystem::SyncTransforms() {
  for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
  for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
}

void PhysicsSystem::SyncFields(Rigidbody& b) {
  Rigidbody::Link& l = b.link_;
  // Each assignment inside a call updates the cache and passes the new value on at once, so the
  // next sync finds the two equal.
  if (b.mass != l.mass) world_.SetMass(l.id, l.mass = b.mass);
  if (b.drag != l.drag) world_.SetDrag(l.id, l.drag = b.drag);
  if (b.angularDrag != l.angularDrag) world_.SetAngularDrag(l.id, l.angularDrag = b.angularDrag);
  if (b.useGravity != l.useGravity) world_.SetUseGravity(l.id, l.useGravity = b.useGravity);
  if (b.isKinematic != l.isKinematic) {
    world_.SetType(l.id, (l.isKinematic = b.isKinematic) ? BodyType::Kinematic : BodyType::Dynamic);
    // From now on it follows its entity, starting from where the entity is.
    if (l.isKinematic) world_.SetPose(l.id, WorldPoseOf(b.GetEntity()));
    // The watch is not kept up while a body is dynamic. Without a fresh capture, the check in
    // SyncBody would compare the entity with a placement from before the switch.
    l.watch.Capture(b.GetEntity(), nullptr);
  }
}

void PhysicsSystem::SyncBody(Rigidbody& b) {
  SyncFields(b);
  Rigidbody::Link& l = b.link_;
  Entity& e = b.GetEntity();
  if (l.isKinematic) {
    if (l.watch.Check(e, nullptr) == PlacementWatch::Change::None) return;
    world_.SetPose(l.id, WorldPoseOf(e));
    l.watch.Capture(e, nullptr);
    return;
  }
  // A dynamic body whose entity was moved by hand goes where it was put.
  if (e.LocalPosition() == l.writtenPosition && e.LocalRotation() == l.writtenRotation) return;
  // Recording the pose as lastPose lets WriteBack skip the body if the step leaves it exactly
  // there. The test above uses local values, so moving only a parent does not count as moving the
  // body by hand.
  l.lastPose = WorldPoseOf(e);
  world_.SetPose(l.id, l.lastPose);
  l.writtenPosition = e.LocalPosition();
  l.writtenRotation = e.LocalRotation();
}

void PhysicsSystem::SyncCollider(Collider& c) {
  Entity& e = c.GetEntity();
  Collider::Link& l = c.link_;
  bool moved = false;
  switch (l.watch.Check(e, l.body ? &l.body->GetEntity() : nullptr)) {
    // Resolve has already placed the collider and captured the watch, so moved stays false; the
    // shape key, layer and trigger flag are still compared below.
    case PlacementWatch::Change::Reparented: Resolve(c); break;
    case PlacementWatch::Change::Moved: moved = true; break;
    case PlacementWatch::Change::None: break;
  }
  keyScratch_.clear();
  c.AppendShapeKey(keyScratch_);
  const bool reshaped = keyScratch_ != l.shapeKey;
  if (moved || reshaped) {
    const Vec3 scale = e.LossyScale();
    if (reshaped || ScaleChanged(scale, l.scale)) {
      // The swap hands the new key to the link and leaves the old one in the shared scratch
      // vector, which is cleared before its next use.
      l.shapeKey.swap(keyScratch_);
      l.scale = scale;
      world_.SetShape(l.id, c.MakeShape(scale));
    }
    const Pose pose = PoseFor(c, l.body);
    // A pose that comes out the same is not sent, because for a solid collider on a body SetPose
    // would rebuild that body.
    if (pose != l.pose) world_.SetPose(l.id, l.pose = pose);
    l.watch.Capture(e, l.body ? &l.body->GetEntity() : nullptr);
  }
  if (e.Layer() != l.layer) world_.SetLayer(l.id, l.layer = e.Layer());
  if (c.isTrigger != l.isTrigger) world_.SetTrigger(l.id, l.isTrigger = c.isTrigger);
}

// --- the step

void PhysicsSystem::PhysicsStep() {
  // The order matters: the step must see this tick's changes, and the handlers run last so that
  // they find entities already at their new placements.
  SyncTransforms();
  world_.Step();
  WriteBack();
  DispatchReports();
}

void PhysicsSystem::WriteBack() {
  for (Rigidbody* b : bodies_) {
    Rigidbody::Link& l = b->link_;
    // A kinematic body takes its placement from its entity, so nothing is written back.
    if (l.isKinematic) continue;
    const Pose pose = world_.GetPose(l.id);
    if (pose == l.lastPose) continue;  // asleep, or resting
    Entity& e = b->GetEntity();
    e.SetPosition(pose.position);
    e.SetRotation(pose.rotation);
    l.lastPose = pose;
    // The local values are read back from the entity because converting from world to local can
    // round. SyncBody compares exactly, and any other numbers would make each body written here
    // look moved by hand.
    l.writtenPosition = e.LocalPosition();
    l.writtenRotation = e.LocalRotation();
  }
}

void PhysicsSystem::DispatchReports() {
  // Handlers may destroy colliders or disable them: every report looks its
  // colliders up again before each side hears of it.
  for (const TriggerReport& r : world_.TriggerReports()) {
    Collider* a = ColliderOf(r.a);
    Collider* b = ColliderOf(r.b);
    if (!a || !b) continue;
    SendTrigger(*a, *b, r.phase);
    a = ColliderOf(r.a);
    b = ColliderOf(r.b);
    if (a && b) SendTrigger(*b, *a, r.phase);
  }
  for (const ContactReport& r : world_.ContactReports()) {
    Collider* a = ColliderOf(r.a);
    Collider* b = ColliderOf(r.b);
    if (!a || !b) continue;
    SendContact(*a, *b, r, true);
    a = ColliderOf(r.a);
    b = ColliderOf(r.b);
    if (a && b) SendContact(*b, *a, r, false);
  }
}

template <class Hook>
void PhysicsSystem::SendTo(Collider& self, bool TypeInfo::*hears, const char* operation, Hook&& hook) {
  Entity& own = self.GetEntity();
  Entity* bodyEntity = self.link_.body ? &self.link_.body->GetEntity() : nullptr;
  receivers_.clear();
  // When the body is on the collider's own entity the second entry is null, so those components
  // are not called twice.
  for (Entity* e : {&own, bodyEntity == &own ? nullptr : bodyEntity}) {
    if (!e) continue;
    for (auto& comp : e->Components())
      if (comp->IsActiveAndEnabled() && Hears(*comp, hears)) receivers_.emplace_back(comp.get());
  }
  // The receivers were collected beforehand because a hook may add or remove components, which
  // would upset a loop over the entity's own list. Each is looked up and tested again, since an
  // earlier hook may have destroyed or disabled it.
  for (size_t i = 0; i < receivers_.size(); ++i) {
    Component* c = receivers_[i].Get();
    if (c && c->IsActiveAndEnabled()) scene_.Dispatch(*c, operation, [&] { hook(*c); });
  }
}

void PhysicsSystem::SendTrigger(Collider& self, Collider& other, TriggerPhase phase) {
  switch (phase) {
    case TriggerPhase::Enter:
      SendTo(self, &TypeInfo::triggerEnter, "trigger enter", [&](Component& c) { c.OnTriggerEnter(other); });
      break;
    case TriggerPhase::Stay:
      SendTo(self, &TypeInfo::triggerStay, "trigger stay", [&](Component& c) { c.OnTriggerStay(other); });
      break;
    case TriggerPhase::Exit:
      SendTo(self, &TypeInfo::triggerExit, "trigger exit", [&](Component& c) { c.OnTriggerExit(other); });
      break;
  }
}

void PhysicsSystem::SendContact(Collider& self, Collider& other, const ContactReport& r, bool selfIsA) {
  Contact contact;
  contact.collider = &other;
  contact.entity = &other.GetEntity();
  contact.rigidbody = other.link_.body;
  contact.thisCollider = &self;
  contact.relativeSpeed = r.relativeSpeed;
  // The points are copied, so turning the normals for one side leaves the report unchanged. If a
  // rests on b with normal (0,1,0), a's components receive (0,1,0) and b's receive (0,-1,0).
  contact.points = r.points;
  if (!selfIsA)  // the report's normals point toward its `a`
    for (ContactPoint& p : contact.points) p.normal = -p.normal;
  SendTo(self, &TypeInfo::contact, "contact", [&](Component& c) { c.OnContact(contact); });
}

}  // namespace tg
