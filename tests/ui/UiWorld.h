// The UI tests' world: the scene "Main" of tests/fixtures/ui loaded through
// the data loader (managers, a three-slot vehicle, the whole UI canvas), on a
// headless engine with render, UI, audio, physics, splines, input, the store
// in a scratch directory and the outside-service stand-ins.
//
//   UiWorld world({.level = 3});      // the level whose bar offers Gun and Shield
//   world.Seconds(0.2f);              // frames of 1/60 s
//   world.PressUi(world.Node("Canvas/start_screen/start_btn"));
//
// Presses go through the Input service and the event system exactly like a
// finger: queued before a frame, read in the frame's ticks.
#pragma once

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "../platform/log/ScratchDir.h"
#include "flow/GameManager.h"
#include "game/GameTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/InstallAudio.h"
#include "platform/data/DataLoader.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/InstallPhysics.h"
#include "platform/render/InstallRender.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Engine.h"
#include "platform/services/ServiceStandIns.h"
#include "platform/spline/InstallSplines.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/InstallUi.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIManager.h"
#include "vehicle/Player.h"

namespace tg::ui_testing {

struct UiWorldDef {
  int level = 1;
  float publisherDelay = 0;
};

class UiWorld {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit UiWorld(UiWorldDef def = {}) {
    log.SetEchoToStderr(false);
    engine.SetLogSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    engine.random.Seed(5);
    RegisterGameTypes(engine.types);
    InstallRender(engine, {.headless = true, .width = engine.screenWidth, .height = engine.screenHeight});
    InstallUi(engine);
    audio = &InstallAudio(engine, AudioOutput::Headless);
    InstallPhysics(engine);
    InstallSplines(engine);
    auto store = std::make_shared<KeyValueStore>(dir.path(), log);
    store->SetInt("level", def.level);
    engine.SetService<KeyValueStore>(store);
    InstallServiceStandIns(engine, log, {.saveDirectory = dir.path(), .publisherDelay = def.publisherDelay});
    input = std::make_shared<Input>(log);
    engine.SetService<Input>(input);
    engine.beforeFrame.push_back([this] { input->BeginFrame(); });
    GameManager::sessionStarted = false;
    EXPECT_TRUE(InstallDataLoader(engine, TG_SOURCE_DIR "/tests/fixtures/ui"));
    EXPECT_TRUE(engine.LoadSceneNow("Main"));
    Frames(1);  // every component started
    // The hearts' sprites, told apart by name.
    emptyHeart->resourceName = "empty heart";
    fullHeart->resourceName = "full heart";
    UI().heartIcons = {emptyHeart, fullHeart};
    UI().errorSound = errorSound;
  }
  ~UiWorld() {
    if (::testing::Test::HasFailure())
      for (const std::string& l : lines) std::cerr << "log: " << l << "\n";
  }
  UiWorld(const UiWorld&) = delete;
  UiWorld& operator=(const UiWorld&) = delete;

  // --- reaching things
  UIManager& UI() const { return UIManager::instance.Require(); }
  GameManager& Game() const { return GameManager::instance.Require(); }
  Player& Vehicle() const { return Player::instance.Require(); }
  Scene& CurrentScene() const { return *engine.CurrentScene(); }
  Entity& Node(const std::string& path) const {
    Entity* e = CurrentScene().Find(path);
    if (!e) throw Fault("no \"" + path + "\" in the test scene");
    return *e;
  }
  template <class T>
  T& Get(const std::string& path) const {
    return Node(path).RequireComponent<T>();
  }
  TweenManager& TweenList() const { return Tweens(CurrentScene()); }
  KeyValueStore& Store() const { return engine.Service<KeyValueStore>(); }

  // --- time
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

  // --- the finger
  void PressAt(Vec2 screen) {
    input->QueuePointerDown(screen);
    Frames(1);
  }
  void PressUi(const Entity& element) { PressAt(RectTransform::Of(const_cast<Entity&>(element)).ScreenCenter()); }
  void Release() {
    input->QueuePointerUp();
    Frames(1);
  }
  void MoveTo(Vec2 screen) {
    input->QueuePointerMove(screen);
    Frames(1);
  }

  // Level started through the publisher-ready path, as a tap would.
  void StartLevel() {
    Frames(2);
    UI().LevelStart();
    Frames(3);
  }

  int Plays(const std::string& clip) const {
    int n = 0;
    for (const PlayRecord& r : audio->RecentPlays()) n += r.clip == clip;
    return n;
  }
  bool Logged(const std::string& text) const {
    for (const std::string& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  testing_support::ScratchDir dir;
  Log log;
  Engine engine;
  std::vector<std::string> lines;
  std::shared_ptr<Input> input;
  AudioDevice* audio = nullptr;
  std::shared_ptr<Sprite> emptyHeart = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> fullHeart = std::make_shared<Sprite>();
  std::shared_ptr<AudioClip> errorSound =
      std::make_shared<AudioClip>("error", 8000, 1, std::vector<int16_t>(80, 0));
};

}  // namespace tg::ui_testing
