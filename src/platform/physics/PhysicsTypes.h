// Value types of the physics layer: handles, shapes, definitions, reports and
// query results.
//
// Bodies and colliders are reached through small handles (BodyId,
// ColliderId) made of a slot index and a generation: once the object is
// destroyed its handle tests as invalid instead of dangling. Bodies and
// colliders are made from definition structs filled with defaults; change
// the few fields that matter and pass the struct to one create call:
//
//   BodyDef def;
//   def.pose.position = {0, 5, 0};
//   BodyId ball = world.CreateBody(def);
//   ColliderDef col;
//   col.shape = Shape::Sphere(0.5f);
//   col.body = ball;
//   world.CreateCollider(col);
//
// Nothing here includes Bullet: game code and the scene components see only
// these types.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Time.h"

namespace tg {

struct BodyId {
  uint32_t index = 0;  // 0 is never a live slot
  uint32_t generation = 0;
  bool IsNull() const { return index == 0; }
  bool operator==(const BodyId&) const = default;
};

struct ColliderId {
  uint32_t index = 0;  // 0 is never a live slot
  uint32_t generation = 0;
  bool IsNull() const { return index == 0; }
  bool operator==(const ColliderId&) const = default;
};

inline constexpr int kLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xffffffffu;
// A ray of this length has no limit.
inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// Dynamic bodies move under gravity, forces and contacts; kinematic bodies
// follow the placement they are given and push dynamic bodies out of the way.
enum class BodyType { Dynamic, Kinematic };

// How AddForce reads its vector: a force over one tick, an instant impulse,
// or the same two without regard to the mass.
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// Whether a query sees trigger volumes; Default takes the world's setting.
enum class QueryTriggers { Default, Include, Ignore };

enum class ShapeType { Box, Sphere, Capsule, ConvexMesh };

struct Pose {
  Vec3 position{0};
  Quat rotation{kIdentity};
  bool operator==(const Pose&) const = default;
};

// A collision shape in world units, centred on its collider's pose.
struct Shape {
  ShapeType type = ShapeType::Box;
  Vec3 size{1};              // box: full size along x, y, z
  float radius = 0.5f;       // sphere and capsule
  float height = 2;          // capsule: full height, both caps included
  int axis = 1;              // capsule: 0 along x, 1 along y, 2 along z
  std::vector<Vec3> points;  // convex mesh: the vertices the hull wraps

  static Shape Box(Vec3 size) {
    Shape s;
    s.type = ShapeType::Box;
    s.size = size;
    return s;
  }
  static Shape Sphere(float radius) {
    Shape s;
    s.type = ShapeType::Sphere;
    s.radius = radius;
    return s;
  }
  static Shape Capsule(float radius, float height, int axis = 1) {
    Shape s;
    s.type = ShapeType::Capsule;
    s.radius = radius;
    s.height = height;
    s.axis = axis;
    return s;
  }
  static Shape ConvexMesh(std::vector<Vec3> points) {
    Shape s;
    s.type = ShapeType::ConvexMesh;
    s.points = std::move(points);
    return s;
  }
};

struct BodyDef {
  BodyType type = BodyType::Dynamic;
  Pose pose;
  float mass = 1;
  bool useGravity = true;
  float drag = 0;             // linear damping, per second
  float angularDrag = 0.05f;  // angular damping, per second
  Vec3 velocity{0};
  Vec3 angularVelocity{0};    // radians per second
  bool enabled = true;
  void* owner = nullptr;      // opaque, handed back by Owner()
};

struct ColliderDef {
  Shape shape;
  BodyId body;  // none: a static collider
  Pose pose;    // relative to the body when there is one, world placement otherwise
  int layer = 0;
  bool isTrigger = false;
  bool enabled = true;
  void* owner = nullptr;  // opaque, handed back by Owner()
};

// One point of a solid contact. The normal points from the report's `b`
// toward its `a`, i.e. out of b's surface.
struct ContactPoint {
  Vec3 point{0};
  Vec3 normal{0, 1, 0};
  float separation = 0;  // negative while the shapes overlap
};

// A solid collision between `a` and `b` began during the last step.
// relativeSpeed is |velocity of a's body - velocity of b's body| as they were
// when the step began (a static collider counts as still).
struct ContactReport {
  ColliderId a, b;
  float relativeSpeed = 0;
  std::vector<ContactPoint> points;
};

enum class TriggerPhase { Enter, Stay, Exit };

// A trigger volume and another collider (`a` and `b`, either may be the
// trigger) began, kept or stopped overlapping during the last step.
struct TriggerReport {
  TriggerPhase phase = TriggerPhase::Enter;
  ColliderId a, b;
};

struct RayHit {
  ColliderId collider;
  Vec3 point{0};
  Vec3 normal{0, 1, 0};
  float distance = 0;
};

// Wall-clock cost of the last Step(), for the benchmark and the state dump.
struct StepTimings {
  double stepSeconds = 0;    // the whole Step()
  double bulletSeconds = 0;  // inside Bullet's own simulation step
};

}  // namespace tg
