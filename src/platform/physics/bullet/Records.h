// What the physics world keeps per body and per collider, next to the Bullet
// objects that carry them. Internal to the physics module.
//
// A body is one btRigidBody. Its enabled solid colliders make its shape: the
// collider's own shape when it is the only one and sits at the body's
// origin, otherwise a compound with one child per collider. Every other
// collider (static ones, and trigger volumes even when they belong to a
// body) is a btCollisionObject of its own; trigger volumes of a body follow
// it. Every btCollisionShape points back at its ColliderRec, and every
// Bullet object at its ProxyInfo, which the pair filter and the queries read.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace tg {

class LayerTable;
struct BodyRec;

// User pointer of every Bullet object of the world.
struct ProxyInfo {
  uint32_t layerBits = 0;         // layers of the colliders the object carries
  uint32_t interactBits = 0;      // layers those colliders interact with
  const BodyRec* body = nullptr;  // the body the colliders belong to, if any
  bool trigger = false;           // a trigger volume's own object
};

struct ColliderRec {
  uint32_t index = 0;
  uint32_t generation = 0;
  void* owner = nullptr;
  Shape shape;
  std::unique_ptr<btCollisionShape> btShape;  // null: the shape is unusable and takes no part
  Pose pose;                                  // local to the body, or the world placement
  BodyRec* body = nullptr;
  int layer = 0;
  bool isTrigger = false;
  bool enabled = true;
  const LayerTable* layers = nullptr;

  // Static colliders and trigger volumes: their own Bullet object.
  std::unique_ptr<btCollisionObject> object;
  ProxyInfo proxy;
  bool inWorld = false;

  ColliderId Id() const { return ColliderId{index, generation}; }
  bool IsSolidPartOfBody() const { return body && !isTrigger; }
  bool TakesPart() const { return enabled && btShape; }
};

struct BodyRec {
  uint32_t index = 0;
  uint32_t generation = 0;
  void* owner = nullptr;
  BodyType type = BodyType::Dynamic;
  float mass = 1;
  bool useGravity = true;
  float drag = 0;
  float angularDrag = 0.05f;
  bool enabled = true;

  std::unique_ptr<btRigidBody> rigid;
  std::unique_ptr<btCompoundShape> compound;  // the shape unless one collider stands alone
  std::vector<ColliderRec*> colliders;        // attached, in the order they were attached
  ProxyInfo proxy;
  bool inWorld = false;
  bool aabbStale = false;  // moved since Bullet last updated its bounds
  Vec3 stepVelocity{0};    // linear velocity when the last step began

  BodyId Id() const { return BodyId{index, generation}; }
  bool IsDynamic() const { return type == BodyType::Dynamic; }
};

// Records by handle: a slot index plus a generation that moves on when the
// slot is freed, so stale handles are detected. Freed slots are reused last
// in, first out, which keeps handle values deterministic.
template <class Rec>
class SlotMap {
 public:
  SlotMap() { slots_.emplace_back(); }  // slot 0 is never used

  Rec& Add() {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.rec = std::make_unique<Rec>();
    s.rec->index = index;
    s.rec->generation = s.generation;
    return *s.rec;
  }

  Rec* Get(uint32_t index, uint32_t generation) const {
    if (index == 0 || index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return s.rec && s.generation == generation ? s.rec.get() : nullptr;
  }

  void Remove(uint32_t index) {
    Slot& s = slots_[index];
    s.rec.reset();
    ++s.generation;
    free_.push_back(index);
  }

  // Visits the live records in slot order.
  template <class F>
  void ForEach(F&& visit) const {
    for (const Slot& s : slots_)
      if (s.rec) visit(*s.rec);
  }

 private:
  struct Slot {
    std::unique_ptr<Rec> rec;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

// The collider a shape of `object` belongs to; `child` is the compound child
// index Bullet reports, -1 for a shape that is not a compound.
ColliderRec* ColliderAt(const btCollisionObject* object, int child);

}  // namespace tg
