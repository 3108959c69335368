// The roster: registration and counters at start, the 20-unit idle bound,
// walking and facing, the strict attack distance, the 0.7 s attack and
// when it lands nowhere, the game state, and the retry of a level.
#include "CombatWorld.h"
#include "support/CaseName.h"

namespace tg::combat_testing {
namespace {

// Where a freshly armed vehicle stands: the start of the track.
Vec3 VehicleAt(const CombatWorld& world) { return world.VehicleNode().Position(); }

// Rotated away from the vehicle, so that facing it shows.
const Quat kAway = FromEuler(Vec3(0, 90, 0));

TEST(RosterStart, EveryEnemyIsListedOnceAndTheTotalCountsPlacedOnesAndSpawnAmounts) {
  CombatWorld world({.levelContent = [](CombatWorld& w, Entity& level) {
    w.PlaceEnemy(level, Vec3(5, 0, 30));
    w.PlaceEnemy(level, Vec3(-5, 0, 30));
    // Releases its first enemy while the level loads, before the roster starts.
    w.AddSpawner(level, {.position = Vec3(0, 0, 40), .spawnAmount = 3, .spawnOnStart = true});
    // Without spawnOnStart this spawner releases nothing here, yet its four enemies already count
    // in the total.
    w.AddSpawner(level, {.position = Vec3(0, 0, 80), .spawnAmount = 4});
  }});
  EnemyManager& roster = world.Roster();
  EXPECT_EQ(roster.enemiesTotal, 2 + 3 + 4);
  EXPECT_EQ(roster.enemiesKilled, 0);
  EXPECT_EQ(world.EnemiesText(), "0/9");
  // These frames let the first spawner release the rest of its three, so the list holds 2 placed +
  // 3 released = 5.
  world.Frames(3);
  ASSERT_EQ(roster.enemies.size(), 5u);
  // Comparing each pair catches one enemy listed under two entries, which the size alone would not
  // tell apart from five different enemies.
  for (size_t i = 0; i < roster.enemies.size(); ++i)
    for (size_t j = i + 1; j < roster.enemies.size(); ++j) EXPECT_NE(roster.enemies[i].Get(), roster.enemies[j].Get());
  // The inactive level templates' enemies are not the level's.
  for (const Ref<Enemy>& e : roster.enemies) EXPECT_TRUE(e->GetEntity().IsChildOf(world.Level()));
  // Spawn amounts are counted up front, so a release must not raise the total again.
  EXPECT_EQ(roster.enemiesTotal, 9);
}

TEST(RosterStart, TheEnemyReleasedDuringTheLoadWalksAtItsOwnSpeed) {
  CombatWorld world({.levelContent = [](CombatWorld& w, Entity& level) {
    w.AddSpawner(level, {.position = Vec3(0, 0, 10), .spawnAmount = 1, .spawnOnStart = true});
  }});
  world.StartLevel();
  Enemy& enemy = *world.Roster().enemies.at(0);
  const Vec3 before = enemy.GetEntity().Position();
  world.Frames(6);
  // If the enemy were moved twice in a frame, for example through a second list entry, it would
  // cover double this distance.
  EXPECT_NEAR(glm::distance(enemy.GetEntity().Position(), before), 6 * enemy.moveSpeed * kFrame, 1e-4f);
}

// One distance from the vehicle, and what a single frame should make of an enemy standing there.
struct ReachCase {
  const char* name;
  float distance;
  bool moves;
  const char* state;
  bool attacks;
};

void PrintTo(const ReachCase& c, std::ostream* os) {
  *os << c.name << " (distance " << c.distance << ", state \"" << c.state << "\")";
}

class RosterReach : public ::testing::TestWithParam<ReachCase> {};

// Both bounds are strict: 20 idles while 19.99 walks, and 2 still walks while 1.99 attacks.
TEST_P(RosterReach, TheDistanceDecidesBetweenIdlingWalkingAndAttacking) {
  const ReachCase& c = GetParam();
  CombatWorld world;
  world.StartLevel();
  const Vec3 at = VehicleAt(world) + Vec3(c.distance, 0, 0);
  // The comparison is exact on purpose. A rounding error in the sum could push the cases at 20 and
  // 2 over their bounds and test the wrong branch.
  ASSERT_EQ(glm::distance(at, VehicleAt(world)), c.distance);
  Enemy& enemy = world.SpawnEnemy(at, kAway);
  world.Frames(1);
  Entity& body = enemy.GetEntity();
  EXPECT_EQ(glm::distance(body.Position(), at) > 0, c.moves);
  EXPECT_EQ(enemy.anim->CurrentStateName(), c.state);
  EXPECT_EQ(enemy.isAttacking, c.attacks);
  // Walking and attacking enemies both turn. The enemy stands on the +x side, so facing the
  // vehicle means looking along -x.
  if (c.distance < EnemyManager::kIdleDistance) {
    EXPECT_TRUE(Near(body.Forward(), Vec3(-1, 0, 0)));
    if (c.moves) {
      EXPECT_NEAR(glm::distance(body.Position(), at), enemy.moveSpeed * kFrame, 1e-5f);
    }
  } else {
    // An idling enemy is not even turned and keeps the rotation it was spawned with.
    EXPECT_NEAR(Angle(body.Rotation(), kAway), 0, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, RosterReach,
    ::testing::Values(ReachCase{"TwentyIdles", 20, false, "idle", false},
                      ReachCase{"JustInsideTwentyWalks", 19.99f, true, "walk-zombie", false},
                      ReachCase{"AtAttackDistanceWalks", 2, true, "walk-zombie", false},
                      ReachCase{"InsideAttackDistanceAttacks", 1.99f, false, "attack-melee-twohand", true}),
    testing_support::CaseName());

TEST(RosterWalk, AnEnemyFacesTheVehicleHorizontallyAndWalksInTheWorldAtItsSpeed) {
  CombatWorld world;
  world.StartLevel();
  // Starting three units above the vehicle shows that height is left out of both the facing and
  // the walk.
  Enemy& enemy = world.SpawnEnemy(VehicleAt(world) + Vec3(0, 3, 8), kAway);
  enemy.moveSpeed = 2;
  world.Run(1);
  Entity& body = enemy.GetEntity();
  EXPECT_TRUE(Near(body.Forward(), Vec3(0, 0, -1)));
  // At 2 units per second the enemy goes from z 8 to z 6 in one second, with its height unchanged.
  // The tolerance of 0.05 is a little more than one frame's step (2/60 = 0.033).
  EXPECT_TRUE(Near(body.Position(), VehicleAt(world) + Vec3(0, 3, 6), 0.05f));
}

TEST(RosterAttack, TheBlowLandsAfterSevenTenthsOfASecondAndTheNextFollows) {
  // The default invincibility of 3 s would swallow the second blow, which comes about 0.7 s after
  // the first.
  CombatWorld world({.invincibilityDuration = 0, .levelContent = {}});
  world.StartLevel();
  Player& vehicle = world.Vehicle();
  Enemy& enemy = world.SpawnEnemy(VehicleAt(world) + Vec3(1.5f, 0, 0));
  for (int hit = 1; hit <= 2; ++hit) {
    // This frame starts the attack, so the count below begins at zero from here.
    world.Frames(1);
    ASSERT_TRUE(enemy.isAttacking);
    int frames = 0;
    // Health is 5 before the first blow and 4 before the second, which is 6 - hit. The cap of 100
    // frames turns a blow that never lands into a failed expectation instead of an endless loop.
    while (vehicle.currentHealth == 6 - hit && frames < 100) {
      world.Frames(1);
      ++frames;
    }
    EXPECT_EQ(vehicle.currentHealth, 5 - hit);
    // The frame of the blow is the first one 0.7 s after the attack began.
    EXPECT_GE(frames * kFrame, EnemyManager::kAttackSeconds - 1e-4f);
    // At 1/60 s a frame, 42 frames make 0.7 s and 41 make only 0.683 s. The two bounds together
    // reject a blow that is early or late.
    EXPECT_LT((frames - 1) * kFrame, EnemyManager::kAttackSeconds);
    // Still in reach: the next attack starts on the next frame.
    EXPECT_FALSE(enemy.isAttacking);
  }
}

TEST(RosterAttack, AnEnemyStandsWhileItsAttackRuns) {
  CombatWorld world;
  world.StartLevel();
  Enemy& enemy = world.SpawnEnemy(VehicleAt(world) + Vec3(1.5f, 0, 0));
  world.Frames(1);
  ASSERT_TRUE(enemy.isAttacking);
  // Out of reach now, but the attack still runs: it turns, it does not walk.
  const Vec3 away = VehicleAt(world) + Vec3(0, 0, 5);
  // Five units lies between the attack distance and the idle bound, so only the running attack
  // keeps the enemy from walking.
  enemy.GetEntity().SetPosition(away);
  // Ten frames are about 0.17 s, well before the attack ends.
  world.Frames(10);
  EXPECT_TRUE(Near(enemy.GetEntity().Position(), away));
  EXPECT_TRUE(Near(enemy.GetEntity().Forward(), Vec3(0, 0, -1)));
}

TEST(RosterAttack, AnAttackLandsNowhereWhenTheVehicleHasLeftAndTheEnemyComesBack) {
  CombatWorld world;
  world.StartLevel();
  Player& vehicle = world.Vehicle();
  Enemy& enemy = world.SpawnEnemy(VehicleAt(world) + Vec3(1.5f, 0, 0));
  world.Frames(1);
  ASSERT_TRUE(enemy.isAttacking);
  const Vec3 away = VehicleAt(world) + Vec3(6, 0, 0);
  enemy.GetEntity().SetPosition(away);
  // Reach is judged when the blow is due, not when the attack starts: the enemy was in reach then,
  // but is six units away at 0.7 s. The attack still ends, which frees the enemy to walk again.
  world.Run(0.75f);
  EXPECT_EQ(vehicle.currentHealth, 5);
  EXPECT_FALSE(enemy.isAttacking);
  world.Frames(1);
  EXPECT_LT(glm::distance(enemy.GetEntity().Position(), VehicleAt(world)), 6.0f);
  EXPECT_EQ(enemy.anim->CurrentStateName(), "walk-zombie");
}

TEST(RosterAttack, AnEnemyThatDiesDuringItsAttackDealsNoDamage) {
  CombatWorld world;
  world.StartLevel();
  Enemy& enemy = world.SpawnEnemy(VehicleAt(world) + Vec3(1.5f, 0, 0));
  world.Frames(1);
  ASSERT_TRUE(enemy.isAttacking);
  // The enemy dies with its blow still pending, and the second that follows runs past the moment
  // it would have landed.
  enemy.Damage(100);
  world.Run(1);
  EXPECT_EQ(world.Vehicle().currentHealth, 5);
}

TEST(RosterState, OutsideReadyNothingWalksOrStartsButAWaitingAttackStillLands) {
  CombatWorld world;
  world.StartLevel();
  Enemy& attacker = world.SpawnEnemy(VehicleAt(world) + Vec3(1.5f, 0, 0));
  Enemy& walker = world.SpawnEnemy(VehicleAt(world) + Vec3(-8, 0, 0));
  world.Frames(1);
  ASSERT_TRUE(attacker.isAttacking);
  // The state is set directly, so the roster sees nothing but the changed value.
  world.Game().gameState = GameState::Paused;
  const Vec3 walkerAt = walker.GetEntity().Position();
  world.Run(0.8f);
  // The blow begun before the pause takes one point, from 5 to 4.
  EXPECT_EQ(world.Vehicle().currentHealth, 4);
  EXPECT_FALSE(attacker.isAttacking);
  EXPECT_TRUE(Near(walker.GetEntity().Position(), walkerAt));
  // The attacker is still in reach for this whole second, so only the game state holds back a new
  // attack.
  world.Run(1);
  EXPECT_FALSE(attacker.isAttacking);
  world.Game().gameState = GameState::Ready;
  // One frame in Ready is enough for both to resume, the attacker at 1.5 units and the walker at
  // 8.
  world.Frames(1);
  EXPECT_TRUE(attacker.isAttacking);
  EXPECT_GT(glm::distance(walker.GetEntity().Position(), walkerAt), 0);
}

TEST(RosterState, EnemiesWhoseEntityIsGoneOrThatAreDeadAreSkipped) {
  CombatWorld world;
  world.StartLevel();
  Enemy& gone = world.SpawnEnemy(VehicleAt(world) + Vec3(5, 0, 0));
  Enemy& dead = world.SpawnEnemy(VehicleAt(world) + Vec3(-5, 0, 0));
  // Setting the flag directly, without Damage, leaves the enemy in the roster, so the frame loop
  // has to skip it.
  dead.dead = true;
  const Vec3 deadAt = dead.GetEntity().Position();
  world.CurrentScene().Destroy(gone.GetEntity());
  world.Frames(2);
  // Skipping does not prune: the entry of the destroyed enemy stays in the list too, so code that
  // walks the list must check each reference.
  EXPECT_EQ(world.Roster().enemies.size(), 2u);
  EXPECT_TRUE(Near(dead.GetEntity().Position(), deadAt));
}

TEST(RosterRemove, ALeavingEnemyPlaysItsDeathSoundWhereItStandsAndRaisesTheKilledCounter) {
  CombatWorld world;
  Enemy& enemy = world.SpawnEnemy(Vec3(4, 0, 9));
  world.Roster().RemoveEnemy(enemy);
  EXPECT_FALSE(world.Roster().Contains(enemy));
  EXPECT_EQ(world.Roster().enemiesKilled, 1);
  // The total stays 0 because AddEnemy only lists an enemy, and this level has no placed enemies
  // or spawners to count.
  EXPECT_EQ(world.EnemiesText(), "1/0");
  ASSERT_EQ(world.Plays("enemyDeath"), 1);
  EXPECT_TRUE(world.audio->RecentPlays().back().spatial);
  EXPECT_TRUE(Near(world.audio->RecentPlays().back().position, Vec3(4, 0, 9)));
}

TEST(RosterRetry, ARetryListsAndCountsTheNewClonesEnemiesAfresh) {
  CombatWorld world({.levelContent = [](CombatWorld& w, Entity& level) {
    w.PlaceEnemy(level, Vec3(5, 0, 30));
    w.PlaceEnemy(level, Vec3(-5, 0, 30));
    w.AddSpawner(level, {.position = Vec3(0, 0, 60), .spawnAmount = 3, .spawnOnStart = true});
  }});
  world.StartLevel();
  EnemyManager& roster = world.Roster();
  // A death through Damage reaches the roster and raises the killed counter, which gives the retry
  // something to reset.
  roster.enemies.at(1)->Damage(100);
  ASSERT_EQ(roster.enemiesKilled, 1);
  Entity& oldLevel = world.Level();
  // These references are kept to show later that the old enemies are really gone, not just missing
  // from the list.
  std::vector<Ref<Enemy>> old(roster.enemies.begin(), roster.enemies.end());

  world.Game().GameOver();
  world.Game().Retry();
  // The counters are right as soon as Retry returns, before any frame runs: 2 placed + 3 to be
  // spawned = 5.
  EXPECT_EQ(roster.enemiesKilled, 0);
  EXPECT_EQ(roster.enemiesTotal, 5);
  EXPECT_EQ(world.EnemiesText(), "0/5");
  world.Frames(4);
  ASSERT_EQ(roster.enemies.size(), 5u);
  for (const Ref<Enemy>& e : roster.enemies) {
    EXPECT_TRUE(e->GetEntity().IsChildOf(world.Level()));
    EXPECT_FALSE(e->GetEntity().IsChildOf(oldLevel));
  }
  // A Ref tests false once its enemy has been destroyed.
  for (const Ref<Enemy>& e : old) EXPECT_FALSE(e);
  EXPECT_EQ(roster.enemiesTotal, 5);
}

TEST(RosterRetry, ASpawnerOfTheFailedAttemptReleasesNothingMoreIntoTheRoster) {
  CombatWorld world({.levelContent = [](CombatWorld& w, Entity& level) {
    w.AddSpawner(level, {.position = Vec3(0, 0, 60), .spawnAmount = 8, .spawnOnStart = true});
  }});
  world.StartLevel();
  // If all eight were already out, the old spawner would have nothing left to release and the test
  // would prove nothing.
  ASSERT_LT(world.Spawner().enemiesSpawned, 8);  // still releasing
  world.Game().GameOver();
  world.Game().Retry();
  // Twelve frames give the new spawner time to release all eight. Any late release by the old one
  // would show as an extra entry or as an enemy outside the new level.
  world.Frames(12);
  EnemyManager& roster = world.Roster();
  ASSERT_EQ(roster.enemies.size(), 8u);
  for (const Ref<Enemy>& e : roster.enemies) {
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->GetEntity().IsChildOf(world.Level()));
  }
  EXPECT_EQ(roster.enemiesTotal, 8);
}

TEST(RosterRetry, AnAttackOfTheFailedAttemptLandsNowhere) {
  CombatWorld world;
  world.StartLevel();
  Enemy& enemy = world.SpawnEnemy(VehicleAt(world) + Vec3(1.5f, 0, 0));
  world.Frames(1);
  ASSERT_TRUE(enemy.isAttacking);
  // The level fails and restarts while the blow is pending. The second that follows passes its due
  // time, and full health shows that it was dropped.
  world.Game().GameOver();
  world.Game().Retry();
  world.Run(1);
  EXPECT_EQ(world.Vehicle().currentHealth, 5);
}

}  // namespace
}  // namespace tg::combat_testing
