/*
 * Follows the coins that GiveCoins sends flying to the UI's coin counter. The balance changes at
 * once while the coins are separate scene entities, so the tests check the two independently,
 * through GameManager's coins and by counting root entities frame by frame.
 */
#include <gtest/gtest.h>

#include "FlowWorld.h"

namespace tg {
namespace {

using flow_testing::FlowWorld;

class CoinFly : public ::testing::Test {
 protected:
  CoinFly() {
    world.Frames(1);
    coin->SetLayer(3);
    world.Game().coinTemplate.root = coin.get();
    world.Game().coinTemplate.name = "coin";
  }
  // Flying coins are recognised by the template's name among the scene's roots. The template
  // belongs to the fixture, not the scene, so it is not counted.
  size_t FlyingCoins() const {
    size_t n = 0;
    for (Entity* root : world.CurrentScene().Roots()) n += root->Name() == "coin" && !root->IsDestroying();
    return n;
  }
  FlowWorld world;
  std::unique_ptr<Entity> coin = std::make_unique<Entity>("coin");
};

TEST_F(CoinFly, TenCoinsBurstOutAndAreDestroyedAtTheCounter) {
  const Vec3 counter{4, 8, 1};
  UIManager::instance->coins_text->SetPosition(counter);
  std::vector<Vec3> landed;
  // A landed coin can be seen only between being marked for destruction and the end of that frame,
  // which is when the probe runs.
  world.Probe([&] {
    for (Entity* root : world.CurrentScene().Roots())
      if (root->Name() == "coin" && root->IsDestroying()) landed.push_back(root->Position());
  });
  world.Game().GiveCoins(10, {1, 2, 3});
  EXPECT_EQ(world.Game().coins, 10) << "the balance changes at once";
  world.Run(0.3f);
  EXPECT_EQ(FlyingCoins(), 10u) << "about one per frame, each flying 0.6 s";
  world.Run(1.5f);
  EXPECT_EQ(FlyingCoins(), 0u);
  ASSERT_EQ(landed.size(), 10u);
  for (const Vec3& p : landed) EXPECT_LT(glm::distance(p, counter), 1e-4f);
}

TEST_F(CoinFly, NoCoinsOrNoPositionMeansNoAnimation) {
  world.Game().GiveCoins(0, {1, 2, 3});
  // A position of exactly zero stands for "no position": the five coins are still credited,
  // without a flight.
  world.Game().GiveCoins(5, Vec3(0));
  world.Run(0.3f);
  EXPECT_EQ(FlyingCoins(), 0u);
  EXPECT_EQ(world.Game().coins, 5);
}

TEST_F(CoinFly, RetryStopsTheAnimationAndKilledFlightsStayWhereTheyStopped) {
  world.Game().LevelStart();
  world.Frames(2);
  world.Game().GameOver();
  world.Game().GiveCoins(10, {1, 2, 3});
  // Two frames launch some of the ten coins but not all, so Retry has both a running burst and
  // unfinished flights to stop.
  world.Frames(2);
  const size_t started = FlyingCoins();
  ASSERT_GT(started, 0u);
  ASSERT_LT(started, 10u);
  world.Game().Retry();
  world.Run(2);
  EXPECT_EQ(FlyingCoins(), started);
  EXPECT_EQ(world.Game().coins, 10);
}

}  // namespace
}  // namespace tg
