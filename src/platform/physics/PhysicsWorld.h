// PhysicsWorld: 3D rigid-body physics for one scene, on Bullet.
//
// The world holds bodies (dynamic or kinematic) and colliders (box, sphere,
// capsule, convex mesh). A collider that belongs to a body moves with it; one
// without a body is static. A collider is solid or a trigger volume, which
// reports overlaps and never pushes. Layers 0..31 and an interaction matrix
// decide which colliders meet at all.
//
// Step() advances the world by one fixed tick (kFixedTick, 0.02 s) with
// exactly one Bullet step, so the same inputs give bit-identical results.
// Reports are collected during the step and read afterwards from
// TriggerReports() and ContactReports() (valid until the next step): no user
// code runs while the world is half updated. A pair of colliders meets only
// when at least one of them belongs to a body; static colliders never report
// to each other.
//   trigger volume + any collider: Enter on the first step they overlap,
//     Stay on every step they overlap (the first included), Exit on the first
//     step they do not. A destroyed collider forgets its pairs without an
//     Exit.
//   a collider whose layer, enabled state or trigger flag changes starts its
//     pairs over at the next step: every trigger pair it had reports Exit,
//     every pair it has then begins afresh (Enter and Stay, or a contact
//     report), so receivers that judge the other side by its layer hear of
//     it again as what it has become. A change of the interaction matrix
//     only ends the pairs it stops (Exit) and begins the ones it allows.
//   solid + solid: a contact report when they begin to touch, with points,
//     normals and the relative speed; kinematic bodies and static colliders
//     report to each other too, without pushing.
//
// Queries: Raycast (first hit) and OverlapSphere (every collider inside),
// filtered by a layer mask and the treatment of trigger volumes. They see
// every placement given so far, including moves since the last step.
//
// Forces follow the usual game-engine conventions (ForceMode); an explosion
// pushes a body away from its centre, fading linearly with the distance
// between the centre and the body's position to nothing at the radius
// (a radius of 0 or less: full strength everywhere), with the direction
// taken from a centre `upwardsModifier` units lower so debris is lifted.
//
// Handles of destroyed objects are invalid; using one logs one line and does
// nothing. Bad shapes (a mesh without vertices) are logged and the collider
// takes no part until it gets a usable shape.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace tg {

class BulletScene;
struct BodyRec;
struct ColliderRec;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Where the world's complaints go (one line each); stderr until set.
  void SetLogSink(std::function<void(const std::string&)> sink);

  // --- world settings
  void SetGravity(Vec3 gravity);
  Vec3 Gravity() const;
  // What QueryTriggers::Default means; true (queries see trigger volumes) at first.
  void SetQueriesHitTriggers(bool hit);
  bool QueriesHitTriggers() const;

  // --- layers
  void SetLayerName(int layer, std::string name);
  const std::string& LayerName(int layer) const;
  // -1 when no layer has that name.
  int NameToLayer(std::string_view name) const;
  void SetLayersInteract(int a, int b, bool interact);
  bool LayersInteract(int a, int b) const;

  // --- bodies
  BodyId CreateBody(const BodyDef& def);
  // The body's colliders stay, as static colliders where they are.
  void DestroyBody(BodyId body);
  bool IsValid(BodyId body) const;
  void* Owner(BodyId body) const;

  BodyType Type(BodyId body) const;
  void SetType(BodyId body, BodyType type);
  bool Enabled(BodyId body) const;
  // A disabled body and its colliders take no part in the world.
  void SetEnabled(BodyId body, bool enabled);
  float Mass(BodyId body) const;
  void SetMass(BodyId body, float mass);
  bool UseGravity(BodyId body) const;
  void SetUseGravity(BodyId body, bool use);
  float Drag(BodyId body) const;
  void SetDrag(BodyId body, float drag);
  float AngularDrag(BodyId body) const;
  void SetAngularDrag(BodyId body, float drag);

  Pose GetPose(BodyId body) const;
  // Dynamic: moves the body there at once. Kinematic: where it is at the next
  // step; the move gives it the velocity with which it pushes.
  void SetPose(BodyId body, const Pose& pose);
  Vec3 Velocity(BodyId body) const;
  void SetVelocity(BodyId body, Vec3 velocity);
  Vec3 AngularVelocity(BodyId body) const;
  void SetAngularVelocity(BodyId body, Vec3 velocity);
  bool IsSleeping(BodyId body) const;

  // Forces and impulses act on dynamic bodies only; a force lasts one step.
  void AddForce(BodyId body, Vec3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(BodyId body, Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
  void AddExplosionForce(BodyId body, float force, Vec3 centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // --- colliders
  ColliderId CreateCollider(const ColliderDef& def);
  void DestroyCollider(ColliderId collider);
  bool IsValid(ColliderId collider) const;
  void* Owner(ColliderId collider) const;

  // None for a static collider.
  BodyId Body(ColliderId collider) const;
  // Moves the collider to another body (none: static), at `pose` relative to
  // it (the world placement when static).
  void Attach(ColliderId collider, BodyId body, const Pose& pose);
  // Relative to its body, or its world placement when static.
  Pose GetPose(ColliderId collider) const;
  void SetPose(ColliderId collider, const Pose& pose);
  Pose WorldPose(ColliderId collider) const;

  const Shape& GetShape(ColliderId collider) const;
  // Keeps the current shape when the new one is unusable.
  void SetShape(ColliderId collider, const Shape& shape);
  bool IsTrigger(ColliderId collider) const;
  void SetTrigger(ColliderId collider, bool trigger);
  int Layer(ColliderId collider) const;
  void SetLayer(ColliderId collider, int layer);
  bool Enabled(ColliderId collider) const;
  void SetEnabled(ColliderId collider, bool enabled);

  // --- stepping
  void Step();
  const std::vector<TriggerReport>& TriggerReports() const;
  const std::vector<ContactReport>& ContactReports() const;
  const StepTimings& LastStepTimings() const;

  // --- queries
  // The first collider along the ray; false when nothing is hit. The
  // direction need not be unit length.
  bool Raycast(Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance = kUnlimited,
               uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Default) const;
  // Every collider touching or inside the sphere, each once.
  std::vector<ColliderId> OverlapSphere(Vec3 centre, float radius, uint32_t layerMask = kAllLayers,
                                        QueryTriggers triggers = QueryTriggers::Default) const;

 private:
  BodyRec* FindBody(BodyId id, const char* operation) const;
  ColliderRec* FindCollider(ColliderId id, const char* operation) const;
  bool IncludesTriggers(QueryTriggers triggers) const;
  void Log(const std::string& line) const;

  std::unique_ptr<BulletScene> s_;
};

}  // namespace tg
