/*
 * Drives GameManager through the level flow one frame at a time and checks state, balances, store
 * and progression events. A FlowWorld builds the scene; the first frame loads the level as a
 * clone, LevelStart arms the vehicle two frames later, and GameOver or LevelComplete starts a
 * delayed routine whose effect lands about a second on. Retry works inside the same scene, while
 * NextLevel and Restart reload it, so the GameManager must be fetched again through world.Game()
 * after those two. Progress that survives a reload comes from the key-value store.
 */
#include <gtest/gtest.h>

#include "FlowWorld.h"

namespace tg {
namespace {

using flow_testing::FlowWorld;
using flow_testing::FlowWorldDef;

constexpr int kFramesPerSecond = 60;
// The bounds sit three frames either side of the 60 that make a second: a delayed effect must be
// absent after 57 frames and present after 63, whatever its exact frame.
constexpr int kJustUnderOneSecond = 57;
constexpr int kJustOverOneSecond = 63;

TEST(GameManagerLoad, FreshComponentLoadsChildOneAndIgnoresTheStoredLevel) {
  FlowWorld world({.levels = 3, .level = 1, .startScene = false});
  // With startScene off, the store can be filled before LoadSceneNow, in time for the load to read
  // it. The component's own non-zero level 1 still wins over this 2.
  world.store->SetInt("level", 2);
  world.store->SetInt("coins", 40);
  world.engine.LoadSceneNow("Main");
  world.Frames(1);

  GameManager& game = world.Game();
  EXPECT_EQ(game.level, 1);
  EXPECT_EQ(game.coins, 40) << "the coins are always read";
  EXPECT_EQ(game.gameState, GameState::Loaded);
  ASSERT_EQ(world.LevelInstance().ChildCount(), 1u);
  Entity* clone = world.LevelInstance().Child(0);
  EXPECT_EQ(clone->Name(), "Level 1");
  EXPECT_TRUE(clone->ActiveInHierarchy());
  EXPECT_EQ(game.GetCurrentLevel().Get(), clone);
  EXPECT_EQ(LevelManager::instance.Get(), clone->GetComponent<LevelManager>());
  for (Entity* levelTemplate : game.levelsContainer->Children()) EXPECT_FALSE(levelTemplate->ActiveSelf());
}

TEST(GameManagerLoad, LevelZeroInTheSceneTakesTheStoredLevel) {
  FlowWorld world({.levels = 3, .level = 0, .startScene = false});
  world.store->SetInt("level", 2);
  world.engine.LoadSceneNow("Main");
  world.Frames(1);
  EXPECT_EQ(world.Game().level, 2);
  EXPECT_EQ(world.LevelInstance().Child(0)->Name(), "Level 2");
}

TEST(GameManagerLoad, StoredLevelBeyondTheLastTemplateLoadsLevelOneAndSaysSo) {
  FlowWorld world({.levels = 3, .level = 0, .startScene = false});
  // Three templates give indices 0 to 2, so a stored 7 is out of range and falls back to level 1,
  // with a log line naming both numbers.
  world.store->SetInt("level", 7);
  world.engine.LoadSceneNow("Main");
  world.Frames(1);
  EXPECT_EQ(world.Game().level, 1);
  ASSERT_EQ(world.LevelInstance().ChildCount(), 1u);
  EXPECT_EQ(world.LevelInstance().Child(0)->Name(), "Level 1");
  EXPECT_TRUE(world.Logged("level 7 has no level template (the last is 2); loading level 1"));
}

TEST(GameManagerLoad, SupplyPickupsAreCountedByCaseSensitiveNameAndAddUp) {
  FlowWorld world({.suppliesPerLevel = 3});
  world.Frames(1);
  GameManager& game = world.Game();
  EXPECT_EQ(game.totalSupplies, 3);
  // LoadLevel adds to totalSupplies without clearing it: 3 from the first load plus 3 from this
  // one gives 6.
  game.LoadLevel();
  EXPECT_EQ(game.totalSupplies, 6);
  // The old clone goes at the end of the frame; the new one stays.
  world.Frames(1);
  EXPECT_EQ(world.LevelInstance().ChildCount(), 1u);
}

TEST(GameManagerStart, LevelStartArmsTheVehicleTwoFramesLaterAndRunsOnce) {
  FlowWorld world;
  world.Frames(1);
  GameManager& game = world.Game();
  game.score = 12;
  world.engine.time.timeScale = 0.3f;

  game.LevelStart();
  EXPECT_EQ(game.gameState, GameState::Ready);
  EXPECT_TRUE(GameManager::sessionStarted);
  EXPECT_EQ(game.score, 0);
  EXPECT_FLOAT_EQ(world.engine.time.timeScale, 1);
  game.LevelStart();

  world.Frames(1);
  EXPECT_FALSE(game.player->ready);
  world.Frames(1);
  EXPECT_TRUE(game.player->ready);

  auto starts = world.Progressions();
  ASSERT_EQ(starts.size(), 1u) << "a second LevelStart sends no second event";
  EXPECT_EQ(starts[0]["status"], "Start");
  EXPECT_EQ(starts[0]["progression"], "level1");
  EXPECT_EQ(world.Calls("publisher").back()["event"], "levelStarted");
}

TEST(GameManagerComplete, RewardComesOneSecondLaterAndIsStoredWithTheNextLevel) {
  FlowWorld world({.levels = 3, .level = 2});
  world.Frames(1);
  GameManager& game = world.Game();
  game.coins = 30;
  game.LevelStart();
  world.Frames(2);
  ASSERT_TRUE(game.player->ready);

  world.engine.time.timeScale = 0.5f;
  game.LevelComplete();
  EXPECT_EQ(game.gameState, GameState::LevelComplete);
  EXPECT_FLOAT_EQ(world.engine.time.timeScale, 1);
  EXPECT_FALSE(game.player->ready);

  // None of the three may appear before the delay ends; afterwards the reward of 100 turns the 30
  // coins into 130.
  world.Frames(kJustUnderOneSecond);
  EXPECT_EQ(game.coins, 30);
  EXPECT_TRUE(world.SoundsPlayed().empty());
  EXPECT_FALSE(world.store->HasKey("level"));
  world.Frames(kJustOverOneSecond - kJustUnderOneSecond);
  EXPECT_EQ(world.SoundsPlayed(), std::vector<std::string>{"levelComplete"});
  EXPECT_EQ(game.coins, 130);
  EXPECT_EQ(game.levelCoins, 100);
  // Leaving the app on the level-complete screen keeps both.
  KeyValueStore reread(world.dir.path(), world.log);
  // A second store opened on the same directory reads what reached the disk, not what world.store
  // holds in memory; -1 would mean that the key is missing.
  EXPECT_EQ(reread.GetInt("level", -1), 1) << "level 2 of templates 0..2 wraps to 1";
  EXPECT_EQ(reread.GetInt("coins", -1), 130);
  EXPECT_EQ(game.level, 2) << "the running level stays until NextLevel";
}

TEST(GameManagerOver, GameOverScreenComesOneSecondLater) {
  FlowWorld world;
  world.Frames(1);
  GameManager& game = world.Game();
  game.LevelStart();
  world.Frames(2);
  game.GameOver();
  EXPECT_EQ(game.gameState, GameState::GameOver);
  EXPECT_FALSE(game.player->ready);
  EXPECT_EQ(world.SoundsPlayed(), std::vector<std::string>{"gameOver"}) << "the sound plays at once";
  Entity& screen = *UIManager::instance->gameOver_screen;
  world.Frames(kJustUnderOneSecond);
  EXPECT_FALSE(screen.ActiveSelf());
  world.Frames(kJustOverOneSecond - kJustUnderOneSecond);
  EXPECT_TRUE(screen.ActiveSelf());
}

TEST(GameManagerGuards, CompletionAndFailureRefuseEachOther) {
  struct Case {
    const char* name;
    void (GameManager::*first)();
    void (GameManager::*second)();
    GameState expected;
    std::vector<std::string> statuses;
  };
  // The guards are not symmetric: LevelComplete is refused once the state is GameOver or
  // LevelComplete, whereas GameOver is refused after LevelComplete but accepted twice, which is
  // why that row expects two Fail events.
  const Case cases[] = {
      {"complete after game over", &GameManager::GameOver, &GameManager::LevelComplete, GameState::GameOver,
       {"Start", "Fail"}},
      {"game over after complete", &GameManager::LevelComplete, &GameManager::GameOver, GameState::LevelComplete,
       {"Start", "Complete"}},
      {"second game over repeats", &GameManager::GameOver, &GameManager::GameOver, GameState::GameOver,
       {"Start", "Fail", "Fail"}},
      {"second complete refused", &GameManager::LevelComplete, &GameManager::LevelComplete,
       GameState::LevelComplete, {"Start", "Complete"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlowWorld world;
    world.Frames(1);
    GameManager& game = world.Game();
    game.LevelStart();
    world.Frames(2);
    (game.*c.first)();
    (game.*c.second)();
    EXPECT_EQ(game.gameState, c.expected);
    std::vector<std::string> statuses;
    for (auto& p : world.Progressions()) statuses.push_back(p["status"]);
    EXPECT_EQ(statuses, c.statuses);
    // 65 frames outlast the reward delay, so a wrongly accepted completion would show here as 100
    // instead of 0, and a doubled one as 200 instead of 100.
    world.Frames(kFramesPerSecond + 5);
    EXPECT_EQ(game.coins, c.expected == GameState::LevelComplete ? 100 : 0) << "one reward at most";
  }
}

TEST(GameManagerNext, NextLevelWrapsAfterTheLastTemplateAndReloadsInLoaded) {
  struct Case {
    int templates;
    int from;
    int to;
  };
  // The next level is from + 1 while a template with that index exists, otherwise 1, so wrapping
  // skips index 0. With 5 templates, 3 gives 4, but 4 would give 5, past the last index, and wraps
  // to 1.
  const Case cases[] = {{2, 1, 1}, {5, 1, 2}, {5, 3, 4}, {5, 4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("templates " + std::to_string(c.templates) + ", from level " + std::to_string(c.from));
    FlowWorld world({.levels = c.templates, .level = 0, .startScene = false});
    world.store->SetInt("level", c.from);
    world.engine.LoadSceneNow("Main");
    world.Frames(1);
    GameManager& game = world.Game();
    game.LevelStart();
    world.Frames(2);
    game.LevelComplete();
    world.Frames(kJustOverOneSecond);
    UIManager::instance->OnLevelComplete();

    // NextLevel changes the level, saves it and sends its Start event before it returns, so no
    // frame runs before these checks. The three events are Start, Complete, Start.
    game.NextLevel();
    EXPECT_EQ(game.level, c.to);
    EXPECT_EQ(world.store->GetInt("level"), c.to);
    auto events = world.Progressions();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2]["status"], "Start");
    EXPECT_EQ(events[2]["progression"], "level" + std::to_string(c.to)) << "sent before the reload";

    // The reload happens at the end of this frame; the new scene starts in the next.
    world.Frames(2);
    EXPECT_EQ(world.scenesBuilt, 2);
    // The reload built a new GameManager, so game must not be used from here on. Coins come back
    // from the store with the reward of 100, while levelCoins starts again at 0.
    GameManager& reloaded = world.Game();
    EXPECT_EQ(reloaded.level, c.to);
    EXPECT_EQ(reloaded.gameState, GameState::Loaded);
    EXPECT_EQ(reloaded.coins, 100);
    EXPECT_EQ(reloaded.levelCoins, 0);
    EXPECT_EQ(world.LevelInstance().Child(0)->Name(), "Level " + std::to_string(c.to));
    EXPECT_TRUE(GameManager::sessionStarted);

    reloaded.LevelStart();
    auto after = world.Progressions();
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[3]["progression"], "level" + std::to_string(c.to)) << "the same level starts again";
  }
}

// Retry swaps the level clone within the running scene. It resets the score and disarms the
// vehicle but keeps coins, level coins, collected supplies and level time.
TEST(GameManagerRetry, RetryClonesTheLevelAfreshAndStartsInOneFrame) {
  FlowWorld world({.suppliesPerLevel = 2});
  world.Frames(1);
  GameManager& game = world.Game();
  game.LevelStart();
  world.Frames(2);
  game.GiveCoins(25, Vec3(0));
  game.GiveSupplies();
  game.GiveScore(7);
  game.levelTime = 12;
  Entity* failedClone = game.GetCurrentLevel().Get();

  game.GameOver();
  // Ten frames leave the game-over routine still waiting, so Retry has to stop it.
  world.Frames(10);
  game.Retry();
  EXPECT_EQ(game.gameState, GameState::Ready);
  EXPECT_EQ(game.score, 0);
  EXPECT_FALSE(game.player->ready);
  EXPECT_NE(game.GetCurrentLevel().Get(), failedClone);
  EXPECT_EQ(game.totalSupplies, 4) << "the level's supplies are counted again";
  EXPECT_EQ(game.supplies, 1);
  EXPECT_EQ(game.coins, 25);
  EXPECT_EQ(game.levelCoins, 25);
  EXPECT_FLOAT_EQ(game.levelTime, 12);

  world.Frames(1);
  EXPECT_TRUE(game.player->ready) << "one frame instead of two";
  // The flag is back to false once the short start has run, so the shortcut does not carry over to
  // a later start.
  EXPECT_FALSE(game.skipIntro);
  ASSERT_EQ(world.LevelInstance().ChildCount(), 1u) << "the failed clone is gone";
  EXPECT_EQ(world.LevelInstance().Child(0), game.GetCurrentLevel().Get());

  // The stopped game-over routine never shows its screen.
  world.Frames(kFramesPerSecond * 2);
  EXPECT_FALSE(UIManager::instance->gameOver_screen->ActiveSelf());

  std::vector<std::string> statuses;
  for (auto& p : world.Progressions()) statuses.push_back(p["status"]);
  EXPECT_EQ(statuses, (std::vector<std::string>{"Start", "Fail", "Start"}));

  // A second death ends in game over again.
  game.GameOver();
  EXPECT_EQ(game.gameState, GameState::GameOver);
  EXPECT_EQ(world.scenesBuilt, 1) << "retry never reloads the scene";
}

TEST(GameManagerRetry, RetryStopsAPendingCompletionReward) {
  FlowWorld world;
  world.Frames(1);
  GameManager& game = world.Game();
  game.LevelStart();
  world.Frames(2);
  game.LevelComplete();
  // Half of the reward delay has passed when Retry is called; the 120 frames after it would be
  // enough for the reward if its routine were still running.
  world.Frames(30);
  game.Retry();
  world.Frames(kFramesPerSecond * 2);
  EXPECT_EQ(game.coins, 0);
  EXPECT_EQ(game.gameState, GameState::Ready);
}

TEST(GameManagerRestart, RestartReloadsMainAndKeepsOnlyTheStore) {
  FlowWorld world({.level = 0});
  world.Frames(1);
  // These coins exist in memory alone; nothing saves them before Restart, so the reloaded scene
  // finds no balance in the store and shows 0.
  world.Game().GiveCoins(50, Vec3(0));
  world.Game().Restart();
  world.Frames(2);
  EXPECT_EQ(world.scenesBuilt, 2);
  EXPECT_EQ(world.Game().coins, 0) << "coins since the last save are lost";
  EXPECT_EQ(world.Game().gameState, GameState::Loaded);
}

}  // namespace
}  // namespace tg
