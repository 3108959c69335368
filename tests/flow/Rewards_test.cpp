/*
 * Checks how GameManager changes coins, score and supplies, and when progress reaches the store
 * file. GiveCoins changes the balance in memory; the completion reward and NextLevel save, and a
 * scene load reads the values back. Tests that depend on the stored level leave the component's
 * level at 0.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "FlowWorld.h"

namespace tg {
namespace {

using flow_testing::FlowWorld;

// Parses the file on disk, so a value held just in the store's memory does not count. A missing
// file makes the parse throw.
nlohmann::json StoreFile(const FlowWorld& world) {
  std::ifstream in(world.dir / KeyValueStore::kFileName);
  return nlohmann::json::parse(in);
}

TEST(Rewards, EmptyStoreGivesLevelOneAndNoCoins) {
  FlowWorld world({.level = 0});
  world.Frames(1);
  EXPECT_EQ(world.Game().level, 1);
  EXPECT_EQ(world.Game().coins, 0);
  EXPECT_FALSE(std::filesystem::exists(world.dir / KeyValueStore::kFileName)) << "loading writes nothing";
}

TEST(Rewards, CoinsWithoutAPositionChangeTheBalanceOnly) {
  FlowWorld world;
  world.Frames(1);
  GameManager& game = world.Game();
  game.coins = 50;
  const size_t roots = world.CurrentScene().RootCount();
  game.GiveCoins(-30, Vec3(0));
  EXPECT_EQ(game.coins, 20);
  EXPECT_EQ(game.levelCoins, -30);
  // A position 5e-6 from the origin still counts as none, so the comparison has a tolerance.
  game.GiveCoins(10, Vec3(0, 0, 5e-6f));
  EXPECT_EQ(game.coins, 30);
  world.Frames(5);
  EXPECT_EQ(world.CurrentScene().RootCount(), roots) << "no coin flies";
  EXPECT_FALSE(world.store->HasKey("coins")) << "only NextLevel and the reward save";
}

TEST(Rewards, BalancesStopAtTheEndsOfIntInsteadOfWrapping) {
  FlowWorld world;
  world.Frames(1);
  GameManager& game = world.Game();
  game.coins = std::numeric_limits<int>::max() - 100;
  game.levelCoins = std::numeric_limits<int>::min() + 100;
  // max - 100 + 244 is held at max, and two payments of 400 then leave max - 800. levelCoins goes
  // min + 100 + 244 - 400, which is 56 below min, and stays at min through the second payment.
  game.GiveCoins(244, Vec3(0));
  EXPECT_EQ(game.coins, std::numeric_limits<int>::max());
  game.GiveCoins(-400, Vec3(0));
  game.GiveCoins(-400, Vec3(0));
  EXPECT_EQ(game.levelCoins, std::numeric_limits<int>::min());
  EXPECT_EQ(game.coins, std::numeric_limits<int>::max() - 800);
}

TEST(Rewards, ANegativeStoredBalanceReadsAsZeroWithAWarning) {
  FlowWorld world({.level = 0});
  world.store->SetInts({{"level", 1}, {"coins", -2147483325}});
  world.Frames(1);
  EXPECT_EQ(world.Game().coins, 0);
  EXPECT_TRUE(world.Logged("the saved coin balance -2147483325 is negative; starting from 0"));
}

TEST(Rewards, ScoreAndSuppliesCount) {
  FlowWorld world;
  world.Frames(1);
  GameManager& game = world.Game();
  game.GiveScore(5);
  game.GiveScore(-2);
  game.GiveSupplies();
  game.GiveSupplies();
  EXPECT_EQ(game.score, 3);
  EXPECT_EQ(game.supplies, 2);
  game.LevelStart();
  EXPECT_EQ(game.score, 0);
  EXPECT_EQ(game.supplies, 2);
}

TEST(Rewards, AfterNextLevelTheFileHoldsTheNewLevelAndCoinsAndAReloadReadsThem) {
  FlowWorld world({.levels = 4, .level = 0});
  world.Frames(1);
  GameManager& game = world.Game();
  game.LevelStart();
  world.Frames(2);
  game.GiveCoins(15, Vec3(0));
  game.LevelComplete();
  // 1.1 s outlasts the reward delay, so the 100 is added to the 15 before NextLevel saves.
  world.Run(1.1f);
  game.NextLevel();
  EXPECT_EQ(StoreFile(world), (nlohmann::json{{"coins", 115}, {"level", 2}}));

  world.Frames(2);
  EXPECT_EQ(world.Game().level, 2);
  EXPECT_EQ(world.Game().coins, 115);
}

TEST(Rewards, ResetPlayerDataEmptiesTheStoreAndTheNextLoadStartsOver) {
  FlowWorld world({.levels = 4, .level = 0});
  world.store->SetInt("level", 3);
  world.store->SetInt("coins", 80);
  world.Frames(1);
  world.Game().LevelStart();
  ASSERT_TRUE(GameManager::sessionStarted);
  // Clears the store and the session flag but not the live component, so the level stays 3 until a
  // reload finds the empty store and falls back to 1.
  world.Game().ResetPlayerData();
  EXPECT_FALSE(GameManager::sessionStarted);
  EXPECT_EQ(StoreFile(world), nlohmann::json::object());
  EXPECT_EQ(world.Game().level, 3) << "the running scene keeps its values";

  world.Game().Restart();
  world.Frames(2);
  EXPECT_EQ(world.Game().level, 1);
  EXPECT_EQ(world.Game().coins, 0);
}

}  // namespace
}  // namespace tg
