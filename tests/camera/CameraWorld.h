// The camera tests' world: an engine with physics and the Input service, and
// a scene built in code holding a target node, optionally a vehicle, and the
// camera rig with its main camera as a child (looking along +Z from the
// rig's node).
//
//   CameraWorld world;
//   CameraController& rig = world.MakeRig([&](CameraController& r) {
//     r.followOffset = {0, 5, -10};   // authored values, set before creation
//     r.followTarget = world.target;
//   });
//   world.Frames(1);
//
// The pointer, keys and wheel go through the Input service as the device
// would send them: each helper queues one event and runs one frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "camera/CameraController.h"
#include "game/GameTypes.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/InstallPhysics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/JsonDump.h"
#include "platform/scene/Scene.h"
#include "support/GameTestEngine.h"
#include "support/Near.h"
#include "vehicle/Player.h"

namespace tg::camera_testing {

// A subscriber of the rig's onCameraMove.
struct MoveListener {
  int calls = 0;
  void OnCameraMove() { ++calls; }
};

inline CameraPreset Preset(const std::string& name, Vec3 followOffset, float followSpeed = -1,
                           Vec3 lookOffset = Vec3(0), bool enabled = true) {
  CameraPreset p;
  p.name = name;
  p.followOffset = followOffset;
  p.followSpeed = followSpeed;
  p.lookOffset = lookOffset;
  p.enabled = enabled;
  return p;
}

class CameraWorld : public testing_support::GameTestEngine {
 public:
  static constexpr float kDt = 1.0f / 60;
  // The layer of the scenery a free-look press can hit.
  static constexpr int kSceneryLayer = 3;

  CameraWorld() {
    InstallPhysics(engine);
    InstallInput();
    scene = &engine.SetScene(std::make_unique<Scene>(engine, "Main"));
    target = &scene->CreateEntity("Target");
  }

  // The rig node "Camera Rig" with "Main Camera" under it. `author` sets the
  // rig's fields before it is created, as loading the scene would.
  CameraController& MakeRig(const std::function<void(CameraController&)>& author = {}) {
    Entity& node = scene->CreateEntity("Camera Rig");
    node.SetActive(false);
    CameraController& rig = node.AddComponent<CameraController>();
    if (author) author(rig);
    Entity& cameraNode = node.CreateChild("Main Camera");
    cameraNode.SetTag("MainCamera");
    camera = &cameraNode.AddComponent<Camera>();
    node.SetActive(true);
    return rig;
  }

  // A vehicle the rig can find through Player::instance. It stays inactive:
  // only its node and its isDragging flag matter here.
  Player& MakeVehicle(Vec3 position) {
    Entity& node = scene->CreateEntity("Player");
    node.SetActive(false);
    node.SetPosition(position);
    Player& player = node.AddComponent<Player>();
    Player::instance = &player;
    return player;
  }

  // A box collider on `layer` at `position`.
  Entity& MakeBox(const std::string& name, Vec3 position, Vec3 size, int layer, bool isTrigger) {
    Entity& e = scene->CreateEntity(name);
    e.SetLayer(layer);
    e.SetPosition(position);
    BoxCollider& box = e.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = isTrigger;
    return e;
  }
  // A wall across the whole view of a camera at the origin looking along +Z.
  Entity& MakeWall(int layer = kSceneryLayer, bool isTrigger = false) {
    return MakeBox("wall", Vec3(0, 0, 20), Vec3(200, 200, 1), layer, isTrigger);
  }

  // The rig's fields as the state dump shows them, private ones included.
  static Json State(const CameraController& rig) { return DumpFields(TypeOf<CameraController>(), &rig); }
  static Vec3 StateVec(const CameraController& rig, const std::string& field) {
    const Json v = State(rig)[field];
    return Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
  }

  // --- input, one frame per event
  // Pixels (origin top-left, y down) of a point given in fractions of the
  // screen measured the same way.
  Vec2 Pixels(float fx, float fy) const {
    return Vec2(fx * static_cast<float>(engine.screenWidth), fy * static_cast<float>(engine.screenHeight));
  }
  void Drag(Vec2 from, Vec2 to) {
    Press(from);
    MoveTo(to);
    Release();
  }
  void TapKey(Key key) {
    input->QueueKey(key, true);
    Frames(1);
    input->QueueKey(key, false);
    Frames(1);
  }
  void Scroll(float delta) {
    input->QueueScroll(delta);
    Frames(1);
  }

  Scene* scene = nullptr;
  Entity* target = nullptr;
  Camera* camera = nullptr;
};

}  // namespace tg::camera_testing
