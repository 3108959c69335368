/*
 * Checks that a held button or a tap starts the level, and under which conditions. Input is queued
 * on the world and takes effect in the frames that follow; the start needs a ready publisher and a
 * game in the Loaded state.
 */
#include <gtest/gtest.h>

#include "FlowWorld.h"

namespace tg {
namespace {

using flow_testing::FlowWorld;

TEST(LevelStartInput, HeldFire1StartsTheLevelInTheFirstFrameThePublisherIsReady) {
  FlowWorld world({.publisherDelay = 0.5f});
  world.input->QueueButton(VirtualButton::Fire1, true);
  // 0.45 s stays under the publisher delay of 0.5 s, so the held button has no effect yet.
  world.Run(0.45f);
  EXPECT_EQ(world.Game().gameState, GameState::Loaded);
  while (!AnalyticsManager::instance->isReady) {
    EXPECT_EQ(world.Game().gameState, GameState::Loaded);
    world.Frames(1);
  }
  EXPECT_EQ(world.Game().gameState, GameState::Ready) << "the frame the bridge became ready";
  world.Run(1);
  EXPECT_EQ(world.Progressions().size(), 1u) << "holding on starts nothing more";
}

TEST(LevelStartInput, StartsOnlyFromLoaded) {
  struct Case {
    const char* name;
    void (*setUp)(GameManager&);
    GameState expected;
  };
  const Case cases[] = {
      {"game over", [](GameManager& g) { g.gameState = GameState::GameOver; }, GameState::GameOver},
      {"level complete", [](GameManager& g) { g.gameState = GameState::LevelComplete; }, GameState::LevelComplete},
      {"paused", [](GameManager& g) { g.gameState = GameState::Paused; }, GameState::Paused},
      {"loaded", [](GameManager&) {}, GameState::Ready},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlowWorld world;
    world.Frames(1);
    c.setUp(world.Game());
    // Queued after setUp, so the state under test is in place before the input is read; the loaded
    // row shows that Fire2 starts a level too.
    world.input->QueueButton(VirtualButton::Fire2, true);
    world.Frames(2);
    EXPECT_EQ(world.Game().gameState, c.expected);
  }
}

TEST(LevelStartInput, ATapAnywhereHoldsFire1) {
  FlowWorld world;
  world.Frames(1);
  world.input->QueuePointerDown({100, 100});
  world.Frames(1);
  EXPECT_EQ(world.Game().gameState, GameState::Ready);
}

}  // namespace
}  // namespace tg
