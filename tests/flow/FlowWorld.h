// A small "Main" scene built in code for the flow tests: the managers, a
// vehicle, a UI canvas, a camera rig, the level container with N level
// templates and "Stage/LevelInstance", on an engine with the store in a
// scratch directory, the service stand-ins, input and the screen.
//
//   FlowWorld world({.levels = 5, .level = 0});
//   world.Frames(2);
//   world.Game().LevelStart();
//
// The scene factory rebuilds the same scene for every load of "Main", so
// NextLevel and Restart reload it as the game does.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "camera/CameraController.h"
#include "combat/EnemyManager.h"
#include "combat/EnemySpawner.h"
#include "flow/AnalyticsManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "game/GameTypes.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/InstallAudio.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/InstallPhysics.h"
#include "platform/render/Camera.h"
#include "platform/render/InstallRender.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/services/ServiceRecorder.h"
#include "platform/services/ServiceStandIns.h"
#include "platform/store/KeyValueStore.h"
#include "support/ScratchDir.h"
#include "ui/UIManager.h"
#include "vehicle/Player.h"

namespace tg::flow_testing {

// Runs a test's check in the late frame tick: after routines and tweens,
// before the render pass and the end-of-frame destruction.
class LateFrameProbe : public Component {
  TG_COMPONENT(LateFrameProbe)

 public:
  std::function<void()> check;
  void OnLateFrame() override {
    if (check) check();
  }
};
inline void LateFrameProbe::Describe(TypeBuilder<LateFrameProbe>& t) { t.Name("LateFrameProbe"); }

struct FlowWorldDef {
  int levels = 3;               // level templates, child 0 included
  int level = 1;                // GameManager.level as authored in the scene
  float publisherDelay = 0;     // 0: ready at once
  int suppliesPerLevel = 2;     // "pickup-supplies" children of each level's "pickups"
  bool socialInitialized = true;
  bool startScene = true;       // load "Main" in the constructor
};

class FlowWorld {
 public:
  explicit FlowWorld(FlowWorldDef def = {}) : def_(def) {
    log.SetEchoToStderr(false);
    engine.SetLogSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    RegisterGameTypes(engine.types);
    InstallPhysics(engine);
    store = std::make_shared<KeyValueStore>(dir.path(), log);
    engine.SetService<KeyValueStore>(store);
    recorder = &InstallServiceStandIns(engine, log,
                                       {.saveDirectory = dir.path(),
                                        .publisherDelay = def_.publisherDelay,
                                        .socialInitialized = def_.socialInitialized});
    input = std::make_shared<Input>(log);
    engine.SetService<Input>(input);
    engine.beforeFrame.push_back([this] { input->BeginFrame(); });
    screen = &InstallRender(engine, {.headless = true, .width = 540, .height = 960, .title = {}}).screen;
    audio = &InstallAudio(engine, AudioOutput::Headless);
    engine.SetSceneFactory([this](Engine& e, const std::string& name) { return BuildScene(e, name); });
    if (def_.startScene) engine.LoadSceneNow("Main");
  }

  GameManager& Game() const { return GameManager::instance.Require(); }
  Scene& CurrentScene() const { return *engine.CurrentScene(); }
  Entity& LevelInstance() const { return *CurrentScene().Find("Stage/LevelInstance"); }

  LateFrameProbe& Probe(std::function<void()> check) {
    LateFrameProbe& probe = CurrentScene().CreateEntity("probe").AddComponent<LateFrameProbe>();
    probe.check = std::move(check);
    return probe;
  }

  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  // Frames of `dt` until `seconds` of real time have passed.
  void Run(float seconds, float dt = 1.0f / 60) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }

  // The recorded calls of one service, as "event" names or whole entries.
  std::vector<nlohmann::json> Calls(const std::string& service) const {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& e : recorder->Entries())
      if (e["service"] == service) out.push_back(e);
    return out;
  }
  std::vector<nlohmann::json> Progressions() const {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& e : Calls("analytics"))
      if (e["event"] == "progression") out.push_back(e);
    return out;
  }
  std::vector<std::string> SoundsPlayed() const {
    std::vector<std::string> out;
    for (const PlayRecord& p : audio->RecentPlays()) out.push_back(p.clip);
    return out;
  }
  bool Logged(const std::string& text) const {
    for (const std::string& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  std::shared_ptr<AudioClip> completeSound = Clip("levelComplete");
  std::shared_ptr<AudioClip> gameOverSound = Clip("gameOver");

  // Called on every built scene before it is handed to the engine.
  std::function<void(Scene& scene)> customise;

  testing_support::ScratchDir dir;
  Log log;
  Engine engine;
  std::shared_ptr<KeyValueStore> store;
  ServiceRecorder* recorder = nullptr;
  std::shared_ptr<Input> input;
  Screen* screen = nullptr;
  AudioDevice* audio = nullptr;
  std::vector<std::string> lines;
  int scenesBuilt = 0;

 private:
  static std::shared_ptr<AudioClip> Clip(const std::string& name) {
    return std::make_shared<AudioClip>(name, 8000, 1, std::vector<int16_t>(800, 0));
  }

  std::unique_ptr<Scene> BuildScene(Engine& e, const std::string& name) {
    if (name != "Main") return nullptr;
    ++scenesBuilt;
    auto scene = std::make_unique<Scene>(e, name);
    auto node = [&](const std::string& n, Entity* parent = nullptr) -> Entity& {
      return scene->CreateEntity(n, parent);
    };

    Entity& gameManager = node("GameManager");
    gameManager.AddComponent<AudioSource>();
    GameManager& game = gameManager.AddComponent<GameManager>();
    game.level = def_.level;
    game.levelCompleteSound = completeSound;
    game.gameOverSound = gameOverSound;
    Entity& camera = node("Main Camera");
    camera.SetTag("MainCamera");
    camera.SetPosition({0, 5, -10});
    camera.AddComponent<Camera>();
    node("Player").AddComponent<Player>();
    Entity& canvas = node("Canvas");
    UIManager& ui = canvas.AddComponent<UIManager>();
    ui.coins_text = &node("coins_text", &canvas);
    Entity& gameOverScreen = node("gameOver_screen", &canvas);
    gameOverScreen.SetActive(false);
    ui.gameOver_screen = &gameOverScreen;
    node("Camera Rig").AddComponent<CameraController>();
    node("Enemies").AddComponent<EnemyManager>();
    node("Analytics").AddComponent<AnalyticsManager>();

    Entity& levels = node("Levels");
    for (int i = 0; i < def_.levels; ++i) {
      // Templates are inactive, so their components wait for the clone.
      Entity& level = node("Level " + std::to_string(i), &levels);
      level.SetActive(false);
      level.AddComponent<LevelManager>();
      Entity& pickups = node("pickups", &level);
      for (int s = 0; s < def_.suppliesPerLevel; ++s) node("pickup-supplies " + std::to_string(s), &pickups);
      node("pickup-coin", &pickups);
      node("Pickup-Supplies (other case)", &pickups);
      node("spawner", &level).AddComponent<EnemySpawner>();
    }
    node("LevelInstance", &node("Stage"));

    if (customise) customise(*scene);
    return scene;
  }

  FlowWorldDef def_;
};

}  // namespace tg::flow_testing
