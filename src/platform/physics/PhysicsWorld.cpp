/*
 * Forwards the world's settings, layers, stepping and reports to the BulletScene it owns, and
 * provides the handle lookup and logging that the other operations share. Values are checked
 * before they reach the scene, and a refused one is logged and changes nothing. Lookups return
 * null after logging, so a caller only has to test the pointer and leave.
 */
#include "platform/physics/PhysicsWorld.h"

#include <cmath>
#include <iostream>

#include "platform/physics/bullet/BulletConvert.h"
#include "platform/physics/bullet/BulletScene.h"

namespace tg {

PhysicsWorld::PhysicsWorld() : s_(std::make_unique<BulletScene>()) {
  // A sink is installed from the start and SetLogSink ignores an empty one, so Log can call it
  // without a test.
  s_->log = [](const std::string& line) { std::cerr << line << '\n'; };
}

// Defined here because the header only declares BulletScene, and unique_ptr needs the complete
// type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetLogSink(std::function<void(const std::string&)> sink) {
  if (sink) s_->log = std::move(sink);
}

void PhysicsWorld::Log(const std::string& line) const { s_->log("physics: " + line); }

BodyRec* PhysicsWorld::FindBody(BodyId id, const char* operation) const {
  BodyRec* b = s_->bodies.Get(id.index, id.generation);
  if (!b) Log(std::string(operation) + " on a body that does not exist");
  return b;
}

ColliderRec* PhysicsWorld::FindCollider(ColliderId id, const char* operation) const {
  ColliderRec* c = s_->colliders.Get(id.index, id.generation);
  if (!c) Log(std::string(operation) + " on a collider that does not exist");
  return c;
}

// --- world settings

void PhysicsWorld::SetGravity(Vec3 gravity) {
  if (!IsFinite(gravity)) {
    Log("SetGravity with a value that is not a finite number; gravity unchanged");
    return;
  }
  s_->gravity = gravity;
  s_->world.setGravity(ToBt(gravity));
  s_->bodies.ForEach([this](BodyRec& b) {
    s_->ApplyGravity(b);
    // A sleeping body is not simulated, so without being woken it would stay where it rests,
    // whatever the new gravity is.
    if (b.inWorld && b.IsDynamic()) b.rigid->activate(true);
  });
}

Vec3 PhysicsWorld::Gravity() const { return s_->gravity; }

void PhysicsWorld::SetQueriesHitTriggers(bool hit) { s_->queriesHitTriggers = hit; }

bool PhysicsWorld::QueriesHitTriggers() const { return s_->queriesHitTriggers; }

// --- layers

void PhysicsWorld::SetLayerName(int layer, std::string name) {
  if (!s_->layers.SetName(layer, std::move(name))) Log("SetLayerName: layer " + std::to_string(layer) + " is not 0..31");
}

const std::string& PhysicsWorld::LayerName(int layer) const { return s_->layers.Name(layer); }

int PhysicsWorld::NameToLayer(std::string_view name) const { return s_->layers.Find(name); }

void PhysicsWorld::SetLayersInteract(int a, int b, bool interact) {
  // The early return needs both layers to be valid. A bad number whose lookup happens to equal
  // `interact` would otherwise leave without the message below.
  if (s_->layers.Interacts(a, b) == interact && LayerTable::IsLayer(a) && LayerTable::IsLayer(b)) return;
  if (!s_->layers.SetInteract(a, b, interact)) {
    Log("SetLayersInteract: layers " + std::to_string(a) + " and " + std::to_string(b) + " are not both 0..31");
    return;
  }
  // Reached only when the matrix has really changed, as a repeated setting returns above.
  s_->layersChanged = true;
}

bool PhysicsWorld::LayersInteract(int a, int b) const { return s_->layers.Interacts(a, b); }

// --- stepping

void PhysicsWorld::Step() { s_->Step(kFixedTick); }

const std::vector<TriggerReport>& PhysicsWorld::TriggerReports() const { return s_->reports.Triggers(); }

const std::vector<ContactReport>& PhysicsWorld::ContactReports() const { return s_->reports.Contacts(); }

const StepTimings& PhysicsWorld::LastStepTimings() const { return s_->timings; }

}  // namespace tg
