// Small scenes for the physics component tests: an engine with the physics
// types installed, one scene built in code, and Listener, a component that
// writes down every physics report it receives.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/InstallPhysics.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace tg::test {

// Records "enter <other entity>", "stay ...", "exit ...", "contact ...".
class Listener : public Component {
  TG_COMPONENT(Listener)
 public:
  std::vector<std::string> events;
  struct Seen {
    std::string other;
    const Collider* thisCollider = nullptr;
    float relativeSpeed = 0;
    std::vector<ContactPoint> points;
  };
  std::vector<Seen> contacts;

  void OnTriggerEnter(Collider& o) override { events.push_back("enter " + o.GetEntity().Name()); }
  void OnTriggerStay(Collider& o) override { events.push_back("stay " + o.GetEntity().Name()); }
  void OnTriggerExit(Collider& o) override { events.push_back("exit " + o.GetEntity().Name()); }
  void OnContact(const Contact& c) override {
    events.push_back("contact " + c.entity->Name());
    contacts.push_back(Seen{c.entity->Name(), c.thisCollider, c.relativeSpeed, c.points});
  }
  // Events that begin with `prefix` ("enter", "exit").
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& e : events) n += e.rfind(prefix, 0) == 0;
    return n;
  }
};
inline void Listener::Describe(TypeBuilder<Listener>& t) { t.Name("Listener"); }

class PhysicsSceneTest : public ::testing::Test {
 protected:
  PhysicsSceneTest() {
    engine.SetLogSink([this](LogLevel, const std::string& line) { log.push_back(line); });
    InstallPhysics(engine);
    scene = &engine.SetScene(std::make_unique<Scene>(engine, "Physics"));
  }

  // Frames of exactly one physics tick each.
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFixedTick);
  }

  Entity& Make(const std::string& name, Vec3 position, Entity* parent = nullptr) {
    Entity& e = scene->CreateEntity(name, parent);
    e.SetPosition(position);
    return e;
  }
  // A static box collider entity (the ground, walls, volumes).
  Entity& StaticBox(const std::string& name, Vec3 position, Vec3 size, bool trigger = false) {
    Entity& e = Make(name, position);
    auto& box = e.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return e;
  }
  Entity& Ground() { return StaticBox("ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20)); }

  PhysicsWorld& World() { return scene->System<PhysicsSystem>().World(); }

  Engine engine;
  Scene* scene = nullptr;
  std::vector<std::string> log;
};

}  // namespace tg::test
