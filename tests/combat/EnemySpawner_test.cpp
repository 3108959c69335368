// Spawners: what Init does, the release of one enemy per frame up to the
// cap (at load and on entry), the 1-unit rule, the scatter, and the reward
// of a cleared spawner.
#include "CombatWorld.h"
#include "support/CaseName.h"

namespace tg::combat_testing {
namespace {

std::vector<Enemy*> Released(const CombatWorld& world) {
  std::vector<Enemy*> out;
  // Looks at direct children only. An enemy that has died is still listed until its body is
  // removed, so callers that want the living must check dead.
  for (Entity* e : world.EnemiesNode().Children())
    if (Enemy* enemy = e->GetComponent<Enemy>()) out.push_back(enemy);
  return out;
}

TEST(SpawnerInit, HidesTheAuthoringAidsAndReleasesNothingUntilEntered) {
  CombatWorld world({.levelContent = [](CombatWorld& w, Entity& level) {
    w.AddSpawner(level, {.position = Vec3(0, 0, 50)});
  }});
  Entity& spawner = world.Spawner().GetEntity();
  EXPECT_FALSE(spawner.Require("area").ActiveSelf());
  EXPECT_FALSE(spawner.Require("text").ActiveSelf());
  world.StartLevel();
  world.Frames(5);
  EXPECT_TRUE(Released(world).empty());
  EXPECT_EQ(world.Spawner().enemiesSpawned, 0);
}

TEST(SpawnerInit, ALevelWithoutItsEnemiesNodeIsLoggedAndTheLoadGoesOn) {
  CombatWorld world({.levelContent = [](CombatWorld& w, Entity& level) {
    // The spawner finds its parent for enemies by name, so renaming the node is enough to make the
    // lookup fail.
    level.Require("enemies").SetName("somewhere else");
    w.AddSpawner(level, {.position = Vec3(0, 0, 50)});
  }});
  EXPECT_TRUE(world.Logged("the current level has no child \"enemies\""));
  // The state Loaded and the presence of the pickups node show that the fault stayed with the
  // spawner and did not cut the load short.
  EXPECT_EQ(world.Game().gameState, GameState::Loaded);
  EXPECT_NE(world.CurrentScene().Find("Stage/LevelInstance/Level 1/pickups"), nullptr);
}

TEST(SpawnerRelease, OneEnemyPerFrameUnderTheLevelsEnemiesEachListedWithTheRoster) {
  CombatWorld world({.levelContent = [](CombatWorld& w, Entity& level) {
    w.AddSpawner(level, {.position = Vec3(0, 0, 40), .spawnAmount = 4, .spawnOnStart = true});
  }});
  // The first came during the load, the second at the end of that frame.
  EXPECT_EQ(world.Spawner().enemiesSpawned, 2);
  world.Frames(1);
  EXPECT_EQ(world.Spawner().enemiesSpawned, 3);
  // Only one enemy is left to release, yet five frames run: a count that stays at 4 shows the cap
  // at work and not just the pace.
  world.Frames(5);
  EnemySpawner& spawner = world.Spawner();
  EXPECT_EQ(spawner.enemiesSpawned, 4);
  const std::vector<Enemy*> released = Released(world);
  ASSERT_EQ(released.size(), 4u);
  for (Enemy* e : released) {
    // Each enemy must point back to its spawner, because its death is counted there, and must be
    // known to the roster as well.
    EXPECT_EQ(e->mySpawner.Get(), &spawner);
    EXPECT_TRUE(world.Roster().Contains(*e));
  }
  EXPECT_EQ(world.Roster().enemies.size(), 4u);
}

TEST(SpawnerRelease, SpawnOnStartAndADriveThroughReleaseSpawnAmountInTotal) {
  CombatWorld world({.vehicleSpeed = 6, .levelContent = [](CombatWorld& w, Entity& level) {
    w.AddSpawner(level, {.position = Vec3(0, 0, 8), .spawnAmount = 3, .spawnOnStart = true});
  }});
  world.StartLevel();
  world.Run(3);
  // Guards the test itself: at speed 6 the vehicle needs less than 2 s to pass z = 10, and without
  // the drive through the volume around z = 8 the second release would never be tried.
  ASSERT_GT(world.VehicleNode().Position().z, 10);  // drove through the volume
  // The release at load has used up the spawnAmount of 3, so the entry finds nothing left; 6 would
  // mean that each trigger has its own budget.
  EXPECT_EQ(world.Spawner().enemiesSpawned, 3);
  EXPECT_EQ(Released(world).size(), 3u);
  EXPECT_EQ(world.Roster().enemiesTotal, 3);
}

TEST(SpawnerRelease, EveryEntryStartsAReleaseButTheCapHolds) {
  CombatWorld world({.levelContent = [](CombatWorld& w, Entity& level) {
    // So close to the start that the vehicle is inside the volume once the level runs; no driving
    // is needed for the first entry.
    w.AddSpawner(level, {.position = Vec3(0, 0, 1.5f), .spawnAmount = 2});
  }});
  world.StartLevel();
  world.Frames(3);
  EXPECT_EQ(world.Spawner().enemiesSpawned, 2);
  // Out of the volume and back in again.
  Entity& vehicle = world.VehicleNode();
  // Leaving for some frames is needed to get a second entry; a vehicle that stays inside does not
  // enter again.
  vehicle.SetPosition(Vec3(0, 0, -20));
  world.Frames(3);
  vehicle.SetPosition(Vec3(0, 0, 0));
  world.Frames(3);
  EXPECT_EQ(world.Spawner().enemiesSpawned, 2);
  EXPECT_EQ(Released(world).size(), 2u);
}

struct EntryCase {
  const char* name;
  float past;  // how far the vehicle is past the centre along its heading
  int released;
};

void PrintTo(const EntryCase& c, std::ostream* os) {
  *os << c.name << " (past " << c.past << ", released " << c.released << ")";
}

class SpawnerEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(SpawnerEntry, TheVehicleMayBeAtMostJustUnderOneUnitPastTheCentre) {
  const EntryCase& c = GetParam();
  CombatWorld world({.levelContent = [&c](CombatWorld& w, Entity& level) {
    // The vehicle stays at the origin and the spawner is shifted instead: past 2.5 puts the centre
    // at z = -2.5, behind the vehicle, and past -3 puts it at z = 3, ahead. The volume of 10 holds
    // the vehicle in every case, so only the one-unit rule decides the result.
    w.AddSpawner(level, {.position = Vec3(0, 0, -c.past), .spawnAmount = 3, .volume = Vec3(10)});
  }});
  // The vehicle's collider is switched on when it is armed: it is inside at once.
  world.StartLevel();
  world.Frames(5);
  EXPECT_EQ(world.Spawner().enemiesSpawned, c.released);
}

// Exactly 1 past is refused and 0.99 is accepted, so the limit itself is excluded. A refused entry
// releases nothing at all; an accepted one releases the full 3 within the five frames.
INSTANTIATE_TEST_SUITE_P(
    OneUnitRule, SpawnerEntry,
    ::testing::Values(EntryCase{"WellPast", 2.5f, 0}, EntryCase{"ExactlyOnePast", 1, 0},
                      EntryCase{"JustUnderOnePast", 0.99f, 3}, EntryCase{"AtTheCentre", 0, 3},
                      EntryCase{"Approaching", -3, 3}),
    testing_support::CaseName());

TEST(SpawnerEntry, OnlyTheVehiclesLayerEntersIt) {
  CombatWorld world({.levelContent = [](CombatWorld& w, Entity& level) {
    w.AddSpawner(level, {.position = Vec3(30, 0, 30), .spawnAmount = 2});
  }});
  Entity& ball = world.CurrentScene().CreateEntity("ball");
  ball.SetPosition(Vec3(30, 0, 30));
  // Without gravity the ball stays in the middle of the volume for all five frames. It is a solid
  // body that physics reports, so its layer is what keeps it from counting as an entry.
  ball.AddComponent<Rigidbody>().useGravity = false;
  ball.AddComponent<SphereCollider>();
  world.Frames(5);
  EXPECT_EQ(world.Spawner().enemiesSpawned, 0);
}

TEST(SpawnerRelease, SpawnAmountZeroReleasesNothingAndDropsNothing) {
  CombatWorld world({.vehicleSpeed = 6, .levelContent = [](CombatWorld& w, Entity& level) {
    w.AddSpawner(level, {.position = Vec3(0, 0, 6), .spawnAmount = 0, .spawnOnStart = true});
  }});
  world.StartLevel();
  // At speed 6 the vehicle covers about 12 units and crosses the spawner at z = 6, so both the
  // release at load and the one on entry are tried with an amount of zero.
  world.Run(2);
  EXPECT_EQ(world.Spawner().enemiesSpawned, 0);
  EXPECT_TRUE(Released(world).empty());
  // No enemy means no kill, and the reward drops on a kill. Zero killed out of zero released must
  // not pass for a cleared spawner.
  EXPECT_TRUE(world.TopLevel("reward").empty());
  EXPECT_EQ(world.Roster().enemiesTotal, 0);
}

TEST(SpawnerScatter, WithRadiusOneEveryEnemyStandsWithinOneUnitAtTheSpawnersHeightFacingTheVehicle) {
  const Vec3 centre(3, 2, 7);
  CombatWorld world({.levelContent = [&](CombatWorld& w, Entity& level) {
    w.AddSpawner(level, {.position = centre, .spawnAmount = 40, .spawnRadius = 1, .spawnOnStart = true});
  }});
  // Still Loaded: the roster moves nobody.
  world.Frames(45);
  // One enemy comes per frame, so 45 frames are enough for all 40. The sample is this large so
  // that the widest distance below says something about the scatter.
  const std::vector<Enemy*> released = Released(world);
  ASSERT_EQ(released.size(), 40u);
  float widest = 0;
  for (Enemy* e : released) {
    const Vec3 p = e->GetEntity().Position();
    EXPECT_EQ(p.y, centre.y);
    // Only x and z count towards the radius; the height was already required to match the
    // spawner's exactly.
    const float flat = glm::length(Vec2(p.x - centre.x, p.z - centre.z));
    EXPECT_LE(flat, 1.0f + 1e-5f);
    widest = std::max(widest, flat);
    // Compared with the full direction to the vehicle, height difference included, so an enemy on
    // a raised spawner is tilted and not merely turned.
    EXPECT_TRUE(Near(e->GetEntity().Forward(), glm::normalize(world.VehicleNode().Position() - p)));
  }
  // The upper bound alone would also pass if every enemy stood on the centre; this shows that they
  // really are spread out.
  EXPECT_GT(widest, 0.3f);
}

TEST(SpawnerReward, TheLastKillOfTheReleasedDropsARewardThatHopsAtTheCentre) {
  const Vec3 centre(20, 1, 40);
  CombatWorld world({.levelContent = [&](CombatWorld& w, Entity& level) {
    w.AddSpawner(level, {.position = centre, .spawnAmount = 2, .spawnOnStart = true});
  }});
  world.Frames(2);
  const std::vector<Enemy*> released = Released(world);
  ASSERT_EQ(released.size(), 2u);
  released[0]->Damage(100);
  EXPECT_TRUE(world.TopLevel("reward").empty());
  released[1]->Damage(100);
  // The reward is there as soon as the second Damage call returns, with no frame in between. One
  // kill of two dropped nothing.
  ASSERT_EQ(world.TopLevel("reward").size(), 1u);
  Entity& reward = *world.TopLevel("reward")[0];
  EXPECT_EQ(reward.Parent(), nullptr);
  // It appears at the spawner's centre, not where the last enemy fell.
  EXPECT_TRUE(Near(reward.Position(), centre));
  world.Run(0.3f);
  // After 0.3 s the reward is 2 units up, at the top of its hop; after 0.65 s in total it is back
  // at its starting height.
  EXPECT_NEAR(reward.Position().y, centre.y + 2, 0.02f);
  world.Run(0.35f);
  EXPECT_NEAR(reward.Position().y, centre.y, 1e-4f);
  EXPECT_EQ(world.Spawner().EnemiesKilled(), 2);
}

TEST(SpawnerReward, AKillThatCatchesUpWithARunningReleaseCountsAsCleared) {
  CombatWorld world({.levelContent = [](CombatWorld& w, Entity& level) {
    w.AddSpawner(level, {.position = Vec3(20, 0, 40), .spawnAmount = 3, .spawnOnStart = true});
  }});
  // Two of three are out after the first frame.
  for (Enemy* e : Released(world)) e->Damage(100);
  // Two released and two killed are equal counts, so the spawner counts as cleared although its
  // third enemy is still to come.
  EXPECT_EQ(world.TopLevel("reward").size(), 1u);
  world.Frames(2);
  ASSERT_EQ(world.Spawner().enemiesSpawned, 3);
  // The first two bodies are still children of the enemies node, so the dead are skipped and only
  // the late third enemy is hit. Its death makes it 3 of 3 and drops a second reward.
  for (Enemy* e : Released(world))
    if (!e->dead) e->Damage(100);
  EXPECT_EQ(world.TopLevel("reward").size(), 2u);
}

TEST(SpawnerReward, AnEmptyRewardListDropsNothing) {
  CombatWorld world({.levelContent = [](CombatWorld& w, Entity& level) {
    w.AddSpawner(level, {.position = Vec3(20, 0, 40), .spawnAmount = 1, .spawnOnStart = true, .reward = false});
  }});
  // The first enemy is released during the load, so at(0) is valid without running a frame. The
  // kill is still counted when there is no reward to drop.
  Released(world).at(0)->Damage(100);
  EXPECT_EQ(world.Spawner().EnemiesKilled(), 1);
  EXPECT_TRUE(world.TopLevel("reward").empty());
}

}  // namespace
}  // namespace tg::combat_testing
