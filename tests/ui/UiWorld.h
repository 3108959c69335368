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
#include "support/GameTestEngine.h"
#include "ui/UIManager.h"
#include "vehicle/Player.h"

namespace tg::ui_testing {

struct UiWorldDef {
  int level = 1;
  float publisherDelay = 0;
};

class UiWorld : public testing_support::GameTestEngine {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit UiWorld(UiWorldDef def = {}) {
    engine.random.Seed(5);
    InstallRender(engine, {.headless = true, .width = engine.screenWidth, .height = engine.screenHeight});
    InstallUi(engine);
    InstallHeadlessAudio();
    InstallPhysics(engine);
    InstallSplines(engine);
    InstallStore().SetInt("level", def.level);
    InstallStandIns(def.publisherDelay);
    InstallInput();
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

  // --- reaching things
  UIManager& UI() const { return UIManager::instance.Require(); }
  GameManager& Game() const { return GameManager::instance.Require(); }
  Player& Vehicle() const { return Player::instance.Require(); }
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
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

  // --- the finger
  void PressAt(Vec2 screen) { Press(screen); }
  void PressUi(const Entity& element) { PressAt(RectTransform::Of(const_cast<Entity&>(element)).ScreenCenter()); }

  // Level started through the publisher-ready path, as a tap would.
  void StartLevel() {
    Frames(2);
    UI().LevelStart();
    Frames(3);
  }

  std::shared_ptr<Sprite> emptyHeart = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> fullHeart = std::make_shared<Sprite>();
  std::shared_ptr<AudioClip> errorSound =
      std::make_shared<AudioClip>("error", 8000, 1, std::vector<int16_t>(80, 0));
};

}  // namespace tg::ui_testing
