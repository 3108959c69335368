// PhysicsWorld: the operations on bodies.
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BulletConvert.h"
#include "platform/physics/bullet/BulletScene.h"

namespace tg {
namespace {

// Zero is refused as well as NaN and infinity, because Bullet takes a mass of 0 to mean an
// immovable body.
bool ValidMass(float m) { return std::isfinite(m) && m > 0; }
bool ValidDrag(float d) { return std::isfinite(d) && d >= 0; }

// Bullet knows only forces and impulses, both divided by mass. The two modes that ignore mass
// therefore multiply by it first and fall through: a velocity change of 3 on mass 4 becomes an
// impulse of 12, which Bullet turns back into 3. `offset` runs from the centre of mass in world
// axes; null means a push through the centre, without spin.
void Push(btRigidBody& rigid, float mass, btVector3 f, const btVector3* offset, ForceMode mode) {
  switch (mode) {
    case ForceMode::Acceleration: f *= mass; [[fallthrough]];
    case ForceMode::Force:
      if (offset) rigid.applyForce(f, *offset);
      else rigid.applyCentralForce(f);
      break;
    case ForceMode::VelocityChange: f *= mass; [[fallthrough]];
    case ForceMode::Impulse:
      if (offset) rigid.applyImpulse(f, *offset);
      else rigid.applyCentralImpulse(f);
      break;
  }
  // A sleeping body is not simulated, so without waking it the push would have no effect.
  rigid.activate(true);
}

}  // namespace

// Bad values in the definition are replaced, not refused, so the caller still gets a body.
BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
  BodyRec& b = s_->bodies.Add();
  b.owner = def.owner;
  b.type = def.type;
  b.mass = ValidMass(def.mass) ? def.mass : 1;
  if (!ValidMass(def.mass)) Log("CreateBody: mass must be a positive number; 1 is used");
  b.useGravity = def.useGravity;
  b.drag = ValidDrag(def.drag) ? def.drag : 0;
  b.angularDrag = ValidDrag(def.angularDrag) ? def.angularDrag : 0.05f;
  b.enabled = def.enabled;
  // The compound starts empty; false turns off its internal bounding-box tree.
  b.compound = std::make_unique<btCompoundShape>(false);
  // There is no motion state, so poses are read from and written to the rigid body directly.
  // Bullet keeps only a raw pointer to the compound, which the record must therefore keep alive as
  // long as the body.
  b.rigid = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(b.mass, nullptr, b.compound.get()));
  // The pointer leads into the record itself, so the record must keep its address while the rigid
  // body exists.
  b.rigid->setUserPointer(&b.proxy);
  b.rigid->setFriction(BulletScene::kFriction);
  Pose pose = IsFinite(def.pose) ? Normalised(def.pose) : Pose{};
  if (!IsFinite(def.pose)) Log("CreateBody: pose is not a finite placement; the origin is used");
  b.rigid->setCenterOfMassTransform(ToBt(pose));
  // The previous pose starts equal to the current one; otherwise the first step could take the
  // distance from the origin for a movement.
  b.rigid->setInterpolationWorldTransform(ToBt(pose));
  s_->RebuildBody(b);
  // Both velocities are taken or neither: one non-finite vector also drops the other. Bodies that
  // are not dynamic start at rest.
  if (b.IsDynamic() && IsFinite(def.velocity) && IsFinite(def.angularVelocity)) {
    b.rigid->setLinearVelocity(ToBt(def.velocity));
    b.rigid->setAngularVelocity(ToBt(def.angularVelocity));
  }
  return b.Id();
}

void PhysicsWorld::DestroyBody(BodyId id) {
  if (BodyRec* b = FindBody(id, "DestroyBody")) s_->DestroyBody(*b);
}

// Asks by index and generation directly instead of through FindBody, since an id that is no longer
// valid is an ordinary answer here.
bool PhysicsWorld::IsValid(BodyId id) const { return s_->bodies.Get(id.index, id.generation) != nullptr; }

void* PhysicsWorld::Owner(BodyId id) const {
  BodyRec* b = FindBody(id, "Owner");
  return b ? b->owner : nullptr;
}

BodyType PhysicsWorld::Type(BodyId id) const {
  BodyRec* b = FindBody(id, "Type");
  return b ? b->type : BodyType::Dynamic;
}

void PhysicsWorld::SetType(BodyId id, BodyType type) {
  BodyRec* b = FindBody(id, "SetType");
  if (!b || b->type == type) return;
  b->type = type;
  // A body turning kinematic starts from rest where it is.
  b->rigid->setInterpolationWorldTransform(b->rigid->getWorldTransform());
  if (type == BodyType::Kinematic) {
    b->rigid->setLinearVelocity(btVector3(0, 0, 0));
    b->rigid->setAngularVelocity(btVector3(0, 0, 0));
  }
  s_->RebuildBody(*b);
}

bool PhysicsWorld::Enabled(BodyId id) const {
  BodyRec* b = FindBody(id, "Enabled");
  return b && b->enabled;
}

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
  BodyRec* b = FindBody(id, "SetEnabled");
  // Setting the same state again must stop here, or it would restart the pairs of every collider
  // on the body.
  if (!b || b->enabled == enabled) return;
  // Stored before the loop and the rebuild, so that both work from the new state.
  b->enabled = enabled;
  for (ColliderRec* c : b->colliders) {
    s_->reports.Restart(c->index);
    s_->RefreshColliderObject(*c);
  }
  s_->RebuildBody(*b);
}

float PhysicsWorld::Mass(BodyId id) const {
  BodyRec* b = FindBody(id, "Mass");
  // 0 cannot be mistaken for a real mass, as CreateBody and SetMass store only positive ones.
  return b ? b->mass : 0;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
  BodyRec* b = FindBody(id, "SetMass");
  // NaN equals nothing, so it passes this test and is caught and logged by the next one.
  if (!b || b->mass == mass) return;
  if (!ValidMass(mass)) {
    Log("SetMass: mass must be a positive number; mass unchanged");
    return;
  }
  b->mass = mass;
  s_->RebuildBody(*b);
}

bool PhysicsWorld::UseGravity(BodyId id) const {
  BodyRec* b = FindBody(id, "UseGravity");
  return b && b->useGravity;
}

void PhysicsWorld::SetUseGravity(BodyId id, bool use) {
  BodyRec* b = FindBody(id, "SetUseGravity");
  if (!b || b->useGravity == use) return;
  b->useGravity = use;
  s_->ApplyGravity(*b);
  // A body asleep in mid-air would otherwise stay there after gravity is switched on.
  if (b->inWorld && b->IsDynamic()) b->rigid->activate(true);
}

float PhysicsWorld::Drag(BodyId id) const {
  BodyRec* b = FindBody(id, "Drag");
  return b ? b->drag : 0;
}

void PhysicsWorld::SetDrag(BodyId id, float drag) {
  BodyRec* b = FindBody(id, "SetDrag");
  if (!b) return;
  if (!ValidDrag(drag)) {
    Log("SetDrag: drag must be a number of 0 or more; drag unchanged");
    return;
  }
  b->drag = drag;
  s_->ApplyDamping(*b);
}

float PhysicsWorld::AngularDrag(BodyId id) const {
  BodyRec* b = FindBody(id, "AngularDrag");
  return b ? b->angularDrag : 0;
}

void PhysicsWorld::SetAngularDrag(BodyId id, float drag) {
  BodyRec* b = FindBody(id, "SetAngularDrag");
  if (!b) return;
  if (!ValidDrag(drag)) {
    Log("SetAngularDrag: drag must be a number of 0 or more; drag unchanged");
    return;
  }
  b->angularDrag = drag;
  s_->ApplyDamping(*b);
}

Pose PhysicsWorld::GetPose(BodyId id) const {
  BodyRec* b = FindBody(id, "GetPose");
  return b ? FromBt(b->rigid->getWorldTransform()) : Pose{};
}

void PhysicsWorld::SetPose(BodyId id, const Pose& pose) {
  BodyRec* b = FindBody(id, "SetPose");
  if (!b) return;
  if (!IsFinite(pose)) {
    Log("SetPose: not a finite placement; the body stays where it is");
    return;
  }
  // Normalised first, because Bullet expects a unit rotation.
  const btTransform t = ToBt(Normalised(pose));
  if (b->IsDynamic()) {
    // For a dynamic body this call also moves the previous pose, so the jump is a teleport and
    // leaves the velocity as it was.
    b->rigid->setCenterOfMassTransform(t);
    b->rigid->activate(true);
  } else {
    // Where it was at the last step stays: the step derives its velocity from the move.
    b->rigid->setWorldTransform(t);
  }
  s_->MarkMoved(*b);
  s_->PlaceAttached(*b);
}

Vec3 PhysicsWorld::Velocity(BodyId id) const {
  BodyRec* b = FindBody(id, "Velocity");
  return b ? FromBt(b->rigid->getLinearVelocity()) : Vec3(0);
}

void PhysicsWorld::SetVelocity(BodyId id, Vec3 velocity) {
  BodyRec* b = FindBody(id, "SetVelocity");
  // Other body types are skipped silently, before the value is even checked; a kinematic body gets
  // its velocity from its moves.
  if (!b || !b->IsDynamic()) return;
  if (!IsFinite(velocity)) {
    Log("SetVelocity: not a finite velocity; velocity unchanged");
    return;
  }
  b->rigid->setLinearVelocity(ToBt(velocity));
  // Without this a sleeping body would hold the new velocity and not move.
  b->rigid->activate(true);
}

Vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
  BodyRec* b = FindBody(id, "AngularVelocity");
  return b ? FromBt(b->rigid->getAngularVelocity()) : Vec3(0);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, Vec3 velocity) {
  BodyRec* b = FindBody(id, "SetAngularVelocity");
  if (!b || !b->IsDynamic()) return;
  if (!IsFinite(velocity)) {
    Log("SetAngularVelocity: not a finite velocity; velocity unchanged");
    return;
  }
  b->rigid->setAngularVelocity(ToBt(velocity));
  b->rigid->activate(true);
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
  BodyRec* b = FindBody(id, "IsSleeping");
  // A body that is merely about to fall asleep still counts as awake.
  return b && b->rigid->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::AddForce(BodyId id, Vec3 force, ForceMode mode) {
  BodyRec* b = FindBody(id, "AddForce");
  // A force on a body outside the world is dropped, not kept for when it enters.
  if (!b || !b->IsDynamic() || !b->inWorld) return;
  if (!IsFinite(force)) {
    Log("AddForce: not a finite force; nothing applied");
    return;
  }
  Push(*b->rigid, b->mass, ToBt(force), nullptr, mode);
}

void PhysicsWorld::AddForceAtPosition(BodyId id, Vec3 force, Vec3 position, ForceMode mode) {
  BodyRec* b = FindBody(id, "AddForceAtPosition");
  if (!b || !b->IsDynamic() || !b->inWorld) return;
  if (!IsFinite(force) || !IsFinite(position)) {
    Log("AddForceAtPosition: not a finite force or position; nothing applied");
    return;
  }
  // Bullet wants the point relative to the centre of mass: position (3, 0, 0) with the centre at
  // (1, 0, 0) gives (2, 0, 0).
  const btVector3 offset = ToBt(position) - b->rigid->getCenterOfMassPosition();
  Push(*b->rigid, b->mass, ToBt(force), &offset, mode);
}

void PhysicsWorld::AddExplosionForce(BodyId id, float force, Vec3 centre, float radius, float upwardsModifier,
                                     ForceMode mode) {
  BodyRec* b = FindBody(id, "AddExplosionForce");
  if (!b || !b->IsDynamic() || !b->inWorld) return;
  if (!std::isfinite(force) || !IsFinite(centre) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) {
    Log("AddExplosionForce: a value is not a finite number; nothing applied");
    return;
  }
  const Vec3 position = FromBt(b->rigid->getCenterOfMassPosition());
  // The fall-off uses the true centre; the upwards modifier below bends only the direction.
  const float distance = glm::length(position - centre);
  // At the radius the strength reaches 0, and beyond it the formula would turn negative and pull
  // the body in. A radius of 0 or less means no limit.
  if (radius > 0 && distance >= radius) return;
  // Linear fall-off: force 100 and radius 10 at distance 4 give 100 * (1 - 0.4) = 60. Without a
  // radius the full force applies at every distance.
  const float strength = radius > 0 ? force * (1 - distance / radius) : force;
  // Pushing away from a point below the centre lifts what it throws.
  Vec3 direction = position - (centre - kUp * upwardsModifier);
  const float length = glm::length(direction);
  // A body exactly at the pushing point has no direction, and dividing by zero would give NaN, so
  // it is thrown straight up.
  direction = length > 1e-6f ? direction / length : kUp;
  // Applied through the centre of mass, so the explosion itself adds no spin.
  Push(*b->rigid, b->mass, ToBt(direction * strength), nullptr, mode);
}

}  // namespace tg
