// An enemy's damage from contacts (bullet names, other contacts, the
// vehicle's touch) and its one death with the effects in their order.
#include "CombatWorld.h"
#include "support/CaseName.h"

namespace tg::combat_testing {
namespace {

const Vec3 kEnemyAt{20, 0, 40};

Contact Touch(Entity& other, Vec3 point = kEnemyAt + Vec3(0, 1, 0), Vec3 normal = Vec3(0, 0, 1)) {
  Contact c;
  c.entity = &other;
  // Null for the entities made by Toucher, which have no collider. The contact tests therefore
  // rely on the other entity's name and layer and on the contact point alone.
  c.collider = other.GetComponent<Collider>();
  c.points.push_back(ContactPoint{.point = point, .normal = normal});
  return c;
}

Entity& Toucher(CombatWorld& world, const std::string& name, int layer) {
  // A bare entity with no collider or body: physics never reports it, and it touches an enemy only
  // through the Contact that a test builds and passes to OnContact.
  Entity& e = world.CurrentScene().CreateEntity(name);
  e.SetLayer(layer);
  return e;
}

struct ContactCase {
  const char* name;
  const char* toucherName;
  int layer;
  int loss;
};

void PrintTo(const ContactCase& c, std::ostream* os) {
  *os << c.name << " (\"" << c.toucherName << "\" on layer " << c.layer << ", loss " << c.loss << ")";
}

class EnemyContact : public ::testing::TestWithParam<ContactCase> {};

TEST_P(EnemyContact, ADamagingContactCostsWhatTheNameCarriesOrOne) {
  const ContactCase& c = GetParam();
  CombatWorld world;
  Enemy& enemy = world.SpawnEnemy(kEnemyAt);
  // High enough to survive the largest loss in the table, 1002, so that dead stays false and the
  // loss can be read directly from the health.
  enemy.health = 5000;
  enemy.OnContact(Touch(Toucher(world, c.toucherName, c.layer)));
  EXPECT_EQ(enemy.health, 5000 - c.loss);
  EXPECT_FALSE(enemy.dead);
  // Every damaging contact leaves a hit effect where it struck.
  EXPECT_EQ(world.TopLevel("hitFX").size(), c.loss > 0 ? 1u : 0u);
}

// The damage is the text between the first dash and the next: "bullet-5-7" costs 5, and
// "bullet--4" has an empty field and costs 1, not 4. The vehicle's layer adds 999 to whatever the
// name gives: "Player" gives 1 + 999 = 1000 and "bullet-3" gives 3 + 999 = 1002. Layer 3 does no
// damage, so even a valid bullet name costs nothing and leaves no effect.
INSTANTIATE_TEST_SUITE_P(
    Names, EnemyContact,
    ::testing::Values(ContactCase{"WeaponBullet", "bullet-10", kBulletLayer, 10},
                      ContactCase{"OnlyTheFieldAfterTheFirstDash", "bullet-5-7", kBulletLayer, 5},
                      ContactCase{"NoIntegerCountsOne", "bullet-abc", kBulletLayer, 1},
                      ContactCase{"EmptyFieldCountsOne", "bullet--4", kBulletLayer, 1},
                      ContactCase{"NoDashCountsOne", "bullet", kBulletLayer, 1},
                      ContactCase{"NotABulletCountsOne", "rock-50", kBulletLayer, 1},
                      ContactCase{"VehicleTouch", "Player", kVehicleLayer, 1000},
                      ContactCase{"VehicleCarryingABulletName", "bullet-3", kVehicleLayer, 1002},
                      ContactCase{"LayerNotDamaging", "bullet-10", 3, 0}),
    testing_support::CaseName());

TEST(EnemyDamage, ABulletNameWithoutDamageIsLoggedOnce) {
  CombatWorld world;
  Enemy& enemy = world.SpawnEnemy(kEnemyAt);
  enemy.OnContact(Touch(Toucher(world, "bullet-x", kBulletLayer)));
  EXPECT_TRUE(world.Logged("the bullet \"bullet-x\" carries no damage"));
}

TEST(EnemyDamage, TheHitEffectLooksAlongTheContactNormalAndGoesAfterTwoSeconds) {
  CombatWorld world;
  Enemy& enemy = world.SpawnEnemy(kEnemyAt);
  const Vec3 at = kEnemyAt + Vec3(0.5f, 1, 0);
  // The normal differs from Touch's default of +z, so an effect left unrotated would fail the
  // check of its forward direction.
  enemy.OnContact(Touch(Toucher(world, "bullet-1", kBulletLayer), at, Vec3(1, 0, 0)));
  ASSERT_EQ(world.TopLevel("hitFX").size(), 1u);
  Entity& fx = *world.TopLevel("hitFX")[0];
  EXPECT_TRUE(Near(fx.Position(), at));
  EXPECT_TRUE(Near(fx.Forward(), Vec3(1, 0, 0)));
  world.Run(2.1f);
  EXPECT_TRUE(world.TopLevel("hitFX").empty());
}

TEST(EnemyDamage, AWeaponsBulletStrikesThroughPhysicsWithTheWeaponsDamage) {
  CombatWorld world;
  Enemy& enemy = world.SpawnEnemy(kEnemyAt + Vec3(0, 0, 3));
  enemy.health = 100;
  Weapon& w = world.MakeWeapon(kEnemyAt + Vec3(0, 1, 0), kIdentity, true, [](Weapon& x) {
    x.damage = 7;
    x.shootDistance = 0.01f;
    x.fireRate = 3;
  });
  // The target is handed over directly instead of waiting for the weapon's trigger to find it.
  // From here on the bullet has to fly and hit by itself.
  w.OnTriggerStay(*enemy.GetEntity().GetComponent<Collider>());
  world.Run(0.5f);
  // 100 less one bullet's 7. A second hit would leave 86, and a bullet name without the damage in
  // it would cost only 1.
  EXPECT_EQ(enemy.health, 93);
}

TEST(EnemyDeath, TwoBulletsOfFiveKillTenHealthAndAThirdChangesNothingVisible) {
  CombatWorld world;
  Enemy& enemy = world.SpawnEnemy(kEnemyAt);
  int deaths = 0;
  // onDeath takes an object and one of its member functions, so the counter has to be a small
  // Object of its own. It must stay alive as long as the enemy can raise the event.
  struct Counter : Object {
    int* n;
    void Count() { ++*n; }
  } counter;
  counter.n = &deaths;
  enemy.onDeath.Add(&counter, &Counter::Count);
  const int coins = world.Game().coins;
  Entity& bullet = Toucher(world, "bullet-5", kBulletLayer);

  enemy.OnContact(Touch(bullet));
  EXPECT_FALSE(enemy.dead);
  enemy.OnContact(Touch(bullet));
  EXPECT_TRUE(enemy.dead);
  enemy.OnContact(Touch(bullet));
  // Health goes 10, 5, 0, -5: the enemy dies on reaching 0, and the third bullet is still
  // subtracted. The checks below show that nothing else repeats: one event, one payment, one kill,
  // one effect, one sound.
  EXPECT_EQ(enemy.health, -5);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(world.Game().coins, coins + enemy.coins);
  EXPECT_EQ(world.Roster().enemiesKilled, 1);
  EXPECT_EQ(world.TopLevel("deathFX").size(), 1u);
  EXPECT_EQ(world.Plays("enemyDeath"), 1);
}

// What a subscriber of onDeath sees as it is raised: dead, nothing else yet.
struct DeathWitness : Object {
  Enemy* enemy = nullptr;
  // The start values of tagged, bodyOn and listed are the opposite of what the test expects, so
  // they pass only if Seen really ran and read the enemy.
  bool raised = false, dead = false, tagged = true, bodyOn = false, listed = false;
  int coins = 0;
  // Copies the state while the event is being raised. By the time Damage returns, the later steps
  // have changed all of it and the order could no longer be seen.
  void Seen() {
    raised = true;
    dead = enemy->dead;
    tagged = enemy->GetEntity().CompareTag("Dead");
    bodyOn = enemy->col->Enabled();
    listed = EnemyManager::instance->Contains(*enemy);
    coins = GameManager::instance->coins;
  }
};

TEST(EnemyDeath, DyingRaisesOnDeathFirstThenRunsEveryEffect) {
  // The enemy comes from a spawner and not from SpawnEnemy, so that mySpawner is set and the kill
  // has somewhere to be counted. With an amount of 1 it is already out when the load ends.
  CombatWorld world({.levelContent = [](CombatWorld& w, Entity& level) {
    w.AddSpawner(level, {.position = kEnemyAt, .spawnAmount = 1, .spawnOnStart = true});
  }});
  EnemySpawner& spawner = world.Spawner();
  ASSERT_EQ(world.Roster().enemies.size(), 1u);
  Enemy& enemy = *world.Roster().enemies[0];
  ASSERT_EQ(enemy.mySpawner.Get(), &spawner);
  Entity& body = enemy.GetEntity();
  const Vec3 at = body.Position();
  const int coins = world.Game().coins;
  DeathWitness witness;
  witness.enemy = &enemy;
  enemy.onDeath.Add(&witness, &DeathWitness::Seen);

  // Exactly the remaining health: reaching 0 is enough to die.
  enemy.Damage(enemy.health);

  ASSERT_TRUE(witness.raised);
  EXPECT_TRUE(witness.dead);
  EXPECT_FALSE(witness.tagged);
  // During the event the collider is still on, the enemy is still listed, the tag is not yet set
  // and no coins are paid. Subscribers may rely on an enemy that is dead but otherwise intact.
  EXPECT_TRUE(witness.bodyOn);
  EXPECT_TRUE(witness.listed);
  EXPECT_EQ(witness.coins, coins);

  // No frame has run since Damage, so everything checked from here on has to happen inside that
  // one call, after onDeath.
  EXPECT_FALSE(enemy.col->Enabled());
  EXPECT_TRUE(body.CompareTag("Dead"));
  const std::string state = enemy.anim->CurrentStateName();
  // One of three death animations is played, and the test accepts each of them.
  EXPECT_TRUE(state == "death1" || state == "death2" || state == "death3") << state;
  // The pieces get their own bodies on death, which is what lets them fly apart further down.
  for (Entity* piece : body.Require("pieces").Children()) EXPECT_NE(piece->GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(body.Require("model").GetComponent<MeshRenderer>()->sharedMaterial(), world.deathMaterial);
  EXPECT_EQ(world.Game().coins, coins + 3);
  // The kill is booked in two places, with the spawner that released the enemy and with the
  // roster, and the roster also drops it from its list.
  EXPECT_EQ(spawner.EnemiesKilled(), 1);
  EXPECT_FALSE(world.Roster().Contains(enemy));
  EXPECT_EQ(world.Roster().enemiesKilled, 1);
  ASSERT_EQ(world.audio->RecentPlays().back().clip, "enemyDeath");
  EXPECT_TRUE(Near(world.audio->RecentPlays().back().position, at));
  ASSERT_EQ(world.TopLevel("deathFX").size(), 1u);
  EXPECT_TRUE(Near(world.TopLevel("deathFX")[0]->Position(), at));
  EXPECT_EQ(world.EnemiesText(), "1/1");
  ASSERT_EQ(world.TopLevel("floating text").size(), 1u);
  const WorldLabel& won = *world.TopLevel("floating text")[0]->GetComponent<WorldLabel>();
  // The label shows the enemy's worth of 3, the same amount that was added to the coins.
  EXPECT_EQ(won.text, "+3");
  EXPECT_TRUE(Near(Vec3(won.color), Vec3(1, 1, 0.4f), 1e-3f));

  // The pieces fly off and stay children of the enemy.
  Entity& piece = body.Require("pieces").RequireChild(0);
  const Vec3 pieceAt = piece.Position();
  world.Frames(5);
  EXPECT_GT(glm::distance(piece.Position(), pieceAt), 0.01f);
  EXPECT_TRUE(piece.IsChildOf(body));

  // The body and the effect go 10 s later.
  Ref<Entity> corpse = &body;
  world.Run(9.8f);
  // A Ref tests false once its entity is destroyed, so it can be asked after the removal, when the
  // plain reference body may no longer be touched. The five frames above plus 9.8 s stay just
  // short of 10 s; the next 0.3 s goes past it.
  EXPECT_TRUE(corpse);
  EXPECT_EQ(world.TopLevel("deathFX").size(), 1u);
  world.Run(0.3f);
  EXPECT_FALSE(corpse);
  EXPECT_TRUE(world.TopLevel("deathFX").empty());
}

TEST(EnemyDeath, MissingOptionalPartsAreSkipped) {
  CombatWorld world;
  Enemy& enemy = world.SpawnEnemy(kEnemyAt);
  enemy.piecesOnDeath = nullptr;
  enemy.deathSound = nullptr;
  enemy.col = nullptr;
  // Read before the death, while the enemy is certain to exist. Faults are looked up in the log by
  // this path.
  const std::string path = enemy.GetEntity().Path();
  enemy.Damage(100);
  EXPECT_TRUE(enemy.dead);
  EXPECT_EQ(world.Roster().enemiesKilled, 1);
  EXPECT_EQ(world.Plays("enemyDeath"), 0);
  // A missing part is skipped without a log entry naming the enemy, while the rest of the death,
  // such as the roster's count, still runs.
  EXPECT_FALSE(world.Logged(path));
}

TEST(EnemyDeath, AWeaponHoldingItDropsItOnTheNextTick) {
  CombatWorld world;
  Enemy& enemy = world.SpawnEnemy(kEnemyAt + Vec3(0, 0, 3));
  Weapon& w = world.MakeWeapon(kEnemyAt, kIdentity, true, [](Weapon& x) { x.shootDistance = 0.01f; });
  w.OnTriggerStay(*enemy.GetEntity().GetComponent<Collider>());
  enemy.Damage(100);
  world.Frames(1);
  // The weapon is not told of the death; it lets go of the target when it next updates, so a frame
  // has to run before this check.
  EXPECT_EQ(w.Target(), nullptr);
}

TEST(EnemyAttack, DamagePlayerDealsTheEnemysDamageToTheVehicle) {
  CombatWorld world;
  world.StartLevel();
  Enemy& enemy = world.SpawnEnemy(kEnemyAt);
  enemy.damage = 2;
  enemy.DamagePlayer();
  // The vehicle starts with 5 health: 5 - 2 = 3 here, and 3 - 2 = 1 after the second hit. Without
  // the wait in between, the second hit would be swallowed by the invincibility.
  EXPECT_EQ(world.Vehicle().currentHealth, 3);
  // By name too, as an attack animation's hit frame would call it.
  world.Run(3.1f);  // past the vehicle's invincibility
  enemy.GetEntity().SendMessage("DamagePlayer", {}, true);
  EXPECT_EQ(world.Vehicle().currentHealth, 1);
}

}  // namespace
}  // namespace tg::combat_testing
