// The presentation tests' world: a headless engine with rendering, UI,
// physics and silent audio, the game's types, and a scene built in code
// holding a main camera at the origin looking along +Z. Entities made with
// Make() start inactive so that a test can author their components before
// they are created, as loading the scene would:
//
//   PresentationWorld world;
//   Entity& e = world.Make("crate", {0, 0, 10});
//   auto& anim = e.AddComponent<AnimatePosition>();
//   anim.delay = 2;
//   e.SetActive(true);
//   world.Run(1);
#pragma once

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/InstallAudio.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/InstallPhysics.h"
#include "platform/render/Camera.h"
#include "platform/render/InstallRender.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/InstallUi.h"
#include "support/Near.h"
#include "vehicle/Player.h"

namespace tg::presentation_testing {

using testing_support::Near;

class PresentationWorld {
 public:
  static constexpr float kDt = 1.0f / 60;
  // In view of the main camera, and behind it.
  static constexpr Vec3 kInView{0, 0, 10};
  static constexpr Vec3 kOutOfView{0, 0, -10};

  explicit PresentationWorld(uint32_t seed = 1) {
    engine.random = Random(seed);
    engine.SetLogSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    RegisterGameTypes(engine.types);
    InstallRender(engine, {.headless = true, .width = 1080, .height = 1920});
    InstallUi(engine);
    InstallPhysics(engine);
    audio = &InstallAudio(engine, AudioOutput::Headless);
    scene = &engine.SetScene(std::make_unique<Scene>(engine, "Main"));
    Entity& cam = scene->CreateEntity("Main Camera");
    cam.SetTag("MainCamera");
    camera = &cam.AddComponent<Camera>();
  }
  ~PresentationWorld() {
    if (::testing::Test::HasFailure())
      for (const std::string& l : lines) std::cerr << "log: " << l << "\n";
  }
  PresentationWorld(const PresentationWorld&) = delete;
  PresentationWorld& operator=(const PresentationWorld&) = delete;

  // An inactive entity at `position`.
  Entity& Make(const std::string& name, Vec3 position = Vec3(0), Entity* parent = nullptr) {
    Entity& e = scene->CreateEntity(name, parent);
    e.SetActive(false);
    e.SetPosition(position);
    return e;
  }
  // An inactive entity drawn as a unit box, so that the camera reports it
  // visible or invisible as it moves in and out of view.
  Entity& MakeVisible(const std::string& name, Vec3 position) {
    Entity& e = Make(name, position);
    e.AddComponent<MeshFilter>().sharedMesh = MeshPrimitives::Shared(PrimitiveType::Box);
    e.AddComponent<MeshRenderer>().sharedMaterials = {std::make_shared<Material>("box")};
    return e;
  }
  // An active box collider on `layer`, for trigger entries handed to a hook.
  Collider& MakeCollider(int layer) {
    Entity& e = scene->CreateEntity("collider " + std::to_string(layer));
    e.SetLayer(layer);
    return e.AddComponent<BoxCollider>();
  }
  static std::shared_ptr<AudioClip> Clip(const std::string& name) {
    return std::make_shared<AudioClip>(name, 8000, 1, std::vector<int16_t>(80, 0));
  }
  int Plays(const std::string& clip) const {
    int n = 0;
    for (const PlayRecord& p : audio->RecentPlays()) n += p.clip == clip;
    return n;
  }

  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  void Run(float seconds, float dt = kDt) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }
  double Now() const { return engine.time.time; }

  bool Logged(const std::string& text) const {
    for (const std::string& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> lines;
  Engine engine;
  AudioDevice* audio = nullptr;
  Scene* scene = nullptr;
  Camera* camera = nullptr;
};

}  // namespace tg::presentation_testing
