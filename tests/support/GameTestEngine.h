// The engine under the game suites' test worlds: a quiet log whose lines are
// kept (and shown when a test fails), the game's type table, a scratch
// directory, and the pieces each world picks from: the Input service fed
// like a finger, headless audio, the store and the outside-service
// stand-ins. A world derives from it, installs what it needs in its
// constructor, then builds or loads its scene.
//
//   class VehicleWorld : public testing_support::GameTestEngine {
//     VehicleWorld() { InstallHeadlessGame(); ... engine.LoadSceneNow("Main"); }
//   };
//   world.Press(p); world.MoveTo(q); world.Release();   // one frame each
//   EXPECT_TRUE(world.Logged("no slot"));
//   EXPECT_EQ(world.Plays("error"), 1);
//
// Below the class, the pieces of the "Main" scene that the worlds built in
// code around the vehicle share: the rig, roster, analytics and main camera,
// the vehicle's moving body, the HUD parts the vehicle touches, and the level
// container with the stage its levels are cloned onto.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "camera/CameraController.h"
#include "combat/EnemyManager.h"
#include "flow/AnalyticsManager.h"
#include "flow/LevelManager.h"
#include "game/GameTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/InstallAudio.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/InstallPhysics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/ServiceStandIns.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/store/KeyValueStore.h"
#include "support/ScratchDir.h"
#include "ui/UIManager.h"

namespace tg::testing_support {

class GameTestEngine {
 public:
  static constexpr float kFrameTime = 1.0f / 60;

  GameTestEngine() {
    log.SetEchoToStderr(false);
    engine.SetLogSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    RegisterGameTypes(engine.types);
  }
  ~GameTestEngine() {
    if (!::testing::Test::HasFailure()) return;
    for (const std::string& l : lines)
      if (hiddenOnFailure_.empty() || l.rfind(hiddenOnFailure_, 0) != 0) std::cerr << "log: " << l << "\n";
  }
  GameTestEngine(const GameTestEngine&) = delete;
  GameTestEngine& operator=(const GameTestEngine&) = delete;

  Scene& CurrentScene() const { return *engine.CurrentScene(); }

  // --- time
  void Frames(int n, float dt = kFrameTime) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  // Frames of `dt` until `seconds` have passed.
  void Run(float seconds, float dt = kFrameTime) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }

  // --- the pointer, one frame per event
  void Press(Vec2 p) {
    input->QueuePointerDown(p);
    Frames(1);
  }
  void MoveTo(Vec2 p) {
    input->QueuePointerMove(p);
    Frames(1);
  }
  void Release() {
    input->QueuePointerUp();
    Frames(1);
  }
  // Where the main camera of the current scene shows a point of the world.
  Vec2 ScreenPoint(Vec3 world) const {
    Vec3 s = Camera::Main(CurrentScene())->WorldToScreenPoint(world);
    return Vec2(s.x, s.y);
  }
  Vec2 ScreenPoint(const Entity& e) const { return ScreenPoint(e.Position()); }

  // --- what happened
  // The clips played, by name; none without audio.
  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    if (audio)
      for (const PlayRecord& r : audio->RecentPlays()) out.push_back(r.clip);
    return out;
  }
  int Plays(const std::string& clip) const {
    int n = 0;
    for (const std::string& c : Sounds()) n += c == clip;
    return n;
  }
  bool Logged(const std::string& text) const {
    for (const std::string& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  ScratchDir dir;
  Log log;
  // Before the engine, so the sink has somewhere to write while the engine shuts down.
  std::vector<std::string> lines;
  // Roots of the templates a world makes in code; they outlive the scene.
  std::vector<std::unique_ptr<Entity>> templates;
  Engine engine;
  std::shared_ptr<Input> input;
  AudioDevice* audio = nullptr;

 protected:
  // The Input service, started afresh before every frame.
  void InstallInput() {
    input = std::make_shared<Input>(log);
    engine.SetService<Input>(input);
    engine.beforeFrame.push_back([this] { input->BeginFrame(); });
  }
  void InstallHeadlessAudio() { audio = &InstallAudio(engine, AudioOutput::Headless); }
  // The store and the outside-service stand-ins, both in the scratch directory.
  KeyValueStore& InstallStore() {
    auto store = std::make_shared<KeyValueStore>(dir.path(), log);
    engine.SetService<KeyValueStore>(store);
    return *store;
  }
  void InstallStandIns(float publisherDelay = PublisherStandIn::kDefaultReadyDelay) {
    InstallServiceStandIns(engine, log, {.saveDirectory = dir.path(), .publisherDelay = publisherDelay});
  }
  // What a world built in code around the vehicle needs: physics, headless
  // audio, the store, the stand-ins and input.
  void InstallHeadlessGame() {
    InstallPhysics(engine);
    InstallHeadlessAudio();
    InstallStore();
    InstallStandIns();
    InstallInput();
  }
  // Log lines starting with this are left out of the failure dump.
  void HideOnFailure(std::string prefix) { hiddenOnFailure_ = std::move(prefix); }

  // A silent clip that the play records name `name`.
  static std::shared_ptr<AudioClip> Clip(const std::string& name) {
    auto clip = std::make_shared<AudioClip>(name, 8000, 1, std::vector<int16_t>(80, 0));
    clip->resourceName = name;
    return clip;
  }
  // A template root kept by the world, outside any scene.
  Template MakeTemplate(const std::string& name) {
    Entity& root = *templates.emplace_back(std::make_unique<Entity>(name));
    return Template{&root, name};
  }

 private:
  std::string hiddenOnFailure_;
};

// The camera rig, the enemy roster and analytics, then the main camera a
// little above and behind the origin, looking along +Z at the vehicle.
inline void AddRigRosterAndCamera(Scene& s) {
  s.CreateEntity("Camera Rig").AddComponent<CameraController>();
  s.CreateEntity("Enemies").AddComponent<EnemyManager>();
  s.CreateEntity("Analytics").AddComponent<AnalyticsManager>();

  Entity& camera = s.CreateEntity("Main Camera");
  camera.SetTag("MainCamera");
  camera.SetLocalPosition(Vec3(0, 1, -10));
  camera.AddComponent<Camera>();
}

// What carries the vehicle along the track: a capsule on a kinematic body,
// a spline follower that leaves its rotation alone, and its audio source.
inline void AddVehicleBody(Entity& vehicle) {
  vehicle.AddComponent<CapsuleCollider>();
  vehicle.AddComponent<Rigidbody>().isKinematic = true;
  vehicle.AddComponent<SplineFollower>().orient = false;
  vehicle.AddComponent<AudioSource>();
}

// "Canvas" with the UIManager and the HUD parts the vehicle touches: the
// coins text, the hidden game-over screen and a health bar of `hearts`.
inline UIManager& AddHud(Scene& s, int hearts) {
  Entity& canvas = s.CreateEntity("Canvas");
  UIManager& ui = canvas.AddComponent<UIManager>();
  ui.coins_text = &canvas.CreateChild("coins_text");
  Entity& gameOverScreen = canvas.CreateChild("gameOver_screen");
  gameOverScreen.SetActive(false);
  ui.gameOver_screen = &gameOverScreen;
  Entity& bar = canvas.CreateChild("healthBar");
  for (int i = 0; i < hearts; ++i) bar.CreateChild("heart " + std::to_string(i));
  ui.healthBar = &bar;
  return ui;
}

// "Levels" holding `count` level templates "Level i", each with its
// LevelManager, "pickups" and a straight "track" `trackLength` long along +Z,
// then furnished by the world; and "Stage/LevelInstance", where the current
// level is cloned.
inline void AddLevels(Scene& s, int count, float trackLength, const std::function<void(Entity& level)>& furnish) {
  Entity& levels = s.CreateEntity("Levels");
  for (int i = 0; i < count; ++i) {
    // Templates are inactive, so their components wait for the clone.
    Entity& level = levels.CreateChild("Level " + std::to_string(i));
    level.SetActive(false);
    level.AddComponent<LevelManager>();
    level.CreateChild("pickups");
    level.CreateChild("track").AddComponent<Spline>().points = {Vec3(0), Vec3(0, 0, trackLength)};
    furnish(level);
  }
  s.CreateEntity("Stage").CreateChild("LevelInstance");
}

}  // namespace tg::testing_support
