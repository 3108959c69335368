/*
 * Checks what a level clone's LevelManager does when the level is loaded: it sets the camera
 * background from skyColor, switches on its own set node and takes the static instance slot. The
 * settings are edited on the template through the customise hook, and the clone made in the first
 * frame carries them.
 */
#include "flow/LevelManager.h"

#include <gtest/gtest.h>

#include "FlowWorld.h"
#include "platform/render/Camera.h"

namespace tg {
namespace {

using flow_testing::FlowWorld;

TEST(LevelManagerSettings, SkyColourIsAppliedUnlessAllZeroAndTheSetNodeIsSwitchedOn) {
  struct Case {
    Color sky;
    bool applied;
  };
  // Opaque black (0, 0, 0, 1) counts as a chosen colour; with alpha 0 as well, the camera keeps
  // its own.
  const Case cases[] = {{{0, 0, 0, 1}, true}, {{0.2f, 0.4f, 0.6f, 1}, true}, {{0, 0, 0, 0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.applied ? "applied" : "kept");
    FlowWorld world({.startScene = false});
    world.customise = [&](Scene& scene) {
      Entity& level = *scene.Find("Levels/Level 1");
      LevelManager& settings = *level.GetComponent<LevelManager>();
      settings.skyColor = c.sky;
      Entity& set = scene.CreateEntity("set", &level);
      set.SetActive(false);
      settings.set = &set;
    };
    world.engine.LoadSceneNow("Main");
    Camera& camera = *world.CurrentScene().Find("Main Camera")->GetComponent<Camera>();
    const Color before = camera.backgroundColor;
    world.Frames(1);
    EXPECT_EQ(camera.backgroundColor, c.applied ? c.sky : before);
    Entity& clone = *world.Game().GetCurrentLevel();
    EXPECT_TRUE(clone.FindChild("set")->ActiveSelf()) << "the clone's own node";
    EXPECT_FALSE(world.CurrentScene().Find("Levels/Level 1/set")->ActiveSelf()) << "not the template's";
  }
}

TEST(LevelManagerSettings, TheSlotHoldsTheNewestCloneAtOnce) {
  FlowWorld world;
  world.Frames(1);
  LevelManager* first = LevelManager::instance.Get();
  // LoadLevel replaces the slot within the call; no frame runs before the check.
  world.Game().LoadLevel();
  EXPECT_NE(LevelManager::instance.Get(), first);
  EXPECT_EQ(LevelManager::instance.Get(), world.Game().GetCurrentLevel()->GetComponent<LevelManager>());
}

}  // namespace
}  // namespace tg
