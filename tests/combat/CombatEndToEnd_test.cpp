// End to end: the real trackguard binary, headless, on tests/fixtures/combat.
// A script starts the level and drags "item_Gun" onto slot 1; the vehicle
// rides into a spawner, whose three enemies the installed Gun shoots. The
// state dump shows the killed counter, the coins they gave and the
// spawner's reward.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../vehicle/TrackguardRun.h"
#include "support/ScratchDir.h"

namespace tg::combat_testing {
namespace {

using nlohmann::json;

const json& ComponentOf(const json& dump, const std::string& path, const std::string& type) {
  for (const json& c : dump["entities"][path]["components"])
    if (c["type"] == type) return c;
  static const json none;
  ADD_FAILURE() << "no " << type << " on \"" << path << "\" in the dump";
  return none;
}

TEST(CombatEndToEnd, AnInstalledGunKillsTheEnemiesOfASpawner) {
  testing_support::ScratchDir dir;
  const std::string fixture = TG_SOURCE_DIR "/tests/fixtures/combat";
  const vehicle_testing::ProcessRun run = vehicle_testing::Trackguard(
      "--headless --frames 400 --seed 3 --publisher-delay 0 --data '" + fixture + "' --save-dir '" +
      dir.path().string() + "' --input '" + fixture + "/install.txt' --state-out '" + (dir / "state.json").string() +
      "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(dir / "state.json");
  const json dump = json::parse(in);

  const json& player = ComponentOf(dump, "Player", "Player");
  EXPECT_EQ(player["installedItems"][1], "Player/weapons/Gun");
  EXPECT_EQ(ComponentOf(dump, "Player/weapons/Gun", "Weapon")["ready"], true);

  const json& roster = ComponentOf(dump, "Enemies", "EnemyManager");
  EXPECT_EQ(roster["enemiesKilled"], 3);
  EXPECT_EQ(roster["enemiesTotal"], 3);
  EXPECT_EQ(roster["enemies"], json::array());
  EXPECT_EQ(ComponentOf(dump, "Canvas/enemies_text", "Label")["text"], "3/3");
  EXPECT_EQ(ComponentOf(dump, "GameManager", "GameManager")["coins"], 15);

  const json& spawner = ComponentOf(dump, "Stage/LevelInstance/Level 1/spawner", "EnemySpawner");
  EXPECT_EQ(spawner["enemiesSpawned"], 3);
  EXPECT_EQ(spawner["enemiesKilled"], 3);
  for (const char* zombie : {"Zombie", "Zombie#2", "Zombie#3"}) {
    const json& enemy = ComponentOf(dump, std::string("Stage/LevelInstance/Level 1/enemies/") + zombie, "Enemy");
    EXPECT_EQ(enemy["dead"], true) << zombie;
    EXPECT_LE(enemy["health"].get<int>(), 0) << zombie;
  }
  // The reward stands at the top of the scene, on the spawner's centre, its hop done.
  ASSERT_TRUE(dump["entities"].contains("Reward"));
  EXPECT_EQ(dump["entities"]["Reward"]["position"], json::array({0.0, 0.0, 5.0}));

  for (const json& line : dump["log"]) {
    const std::string text = line.get<std::string>();
    for (const char* part : {"Weapon", "Enemy", "Spawner", "bullet"})
      EXPECT_EQ(text.find(part), std::string::npos) << "combat logged: " << text;
  }
}

}  // namespace
}  // namespace tg::combat_testing
