// Small worlds for the physics tests: a world whose log lines are kept, and
// one-line makers for the bodies and colliders the tests place.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace tg::test {

inline ColliderId StaticBox(PhysicsWorld& world, Vec3 position, Vec3 size, int layer = 0, bool trigger = false) {
  ColliderDef def;
  def.shape = Shape::Box(size);
  def.pose.position = position;
  def.layer = layer;
  def.isTrigger = trigger;
  return world.CreateCollider(def);
}

inline BodyId MakeBody(PhysicsWorld& world, Vec3 position, BodyType type = BodyType::Dynamic, float mass = 1) {
  BodyDef def;
  def.type = type;
  def.pose.position = position;
  def.mass = mass;
  return world.CreateBody(def);
}

inline ColliderId AttachShape(PhysicsWorld& world, BodyId body, const Shape& shape, int layer = 0,
                              bool trigger = false, Vec3 offset = Vec3(0)) {
  ColliderDef def;
  def.shape = shape;
  def.body = body;
  def.pose.position = offset;
  def.layer = layer;
  def.isTrigger = trigger;
  return world.CreateCollider(def);
}

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() {
    world.SetLogSink([this](const std::string& line) { logLines.push_back(line); });
  }

  ColliderId StaticBox(Vec3 position, Vec3 size, int layer = 0, bool trigger = false) {
    return test::StaticBox(world, position, size, layer, trigger);
  }
  BodyId Body(Vec3 position, BodyType type = BodyType::Dynamic, float mass = 1) {
    return MakeBody(world, position, type, mass);
  }
  ColliderId AttachShape(BodyId body, const Shape& shape, int layer = 0, bool trigger = false, Vec3 offset = Vec3(0)) {
    return test::AttachShape(world, body, shape, layer, trigger, offset);
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }

  // Steps until the first contact report, at most `limit` ticks.
  const ContactReport* StepUntilContact(int limit) {
    for (int i = 0; i < limit; ++i) {
      world.Step();
      if (!world.ContactReports().empty()) return &world.ContactReports().front();
    }
    return nullptr;
  }

  PhysicsWorld world;
  std::vector<std::string> logLines;
};

// The report's normal as seen by `self`: pointing from the other collider toward it.
inline Vec3 NormalToward(const ContactReport& r, size_t point, ColliderId self) {
  return r.a == self ? r.points[point].normal : -r.points[point].normal;
}

inline bool Involves(const TriggerReport& r, ColliderId x, ColliderId y) {
  return (r.a == x && r.b == y) || (r.a == y && r.b == x);
}

}  // namespace tg::test
