// EnemyManager: the roster of live enemies, reached through
// EnemyManager::instance.
//
// Each frame tick while the game state is Ready it drives every enemy of
// `enemies` in order: an enemy 20 units or more from the vehicle idles; a
// nearer one turns to face the vehicle horizontally and walks toward it
// until the vehicle is strictly within its `attackDistance`, where it
// starts an attack (AttackPlayer): 0.7 s later the vehicle is hurt if it is
// still within reach and the enemy still in the roster. It also keeps the
// killed/total counters that the HUD shows.
//
// Registration: when started it lists every active enemy of the scene
// once (an enemy a spawner released while the level loaded is already
// listed) and sets `enemiesTotal` to the placed enemies plus the
// `spawnAmount` of every active spawner; spawners list what they release
// with AddEnemy, dying enemies leave with RemoveEnemy. A retried level gets
// the same registration afresh for its new clone (ResetForRetry).
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Routine.h"

namespace tg {

class Enemy;

class EnemyManager : public Component {
  TG_COMPONENT(EnemyManager)

 public:
  inline static Ref<EnemyManager> instance;

  // Beyond this distance from the vehicle an enemy stands idle.
  static constexpr float kIdleDistance = 20;
  // Seconds from the start of an attack to its blow.
  static constexpr float kAttackSeconds = 0.7f;

  // Driven by the roster, in order of registration.
  std::vector<Ref<Enemy>> enemies;
  // Enemies the level holds or will spawn.
  int enemiesTotal = 0;
  int enemiesKilled = 0;

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;

  // Lists an enemy a spawner has just released; the counters stay.
  void AddEnemy(Enemy& e);
  // A dying enemy leaves: its death sound where it stands, one more killed,
  // the HUD counters refreshed.
  void RemoveEnemy(Enemy& e);

  // Called by GameManager::Retry after the fresh level clone is made (and its
  // spawners initialised) and before the level starts. Forgets the failed
  // attempt's enemies and counters and registers the enemies and spawners
  // of GameManager::GetCurrentLevel() as the started step does for a fresh
  // load (the old clone, already marked for destruction, is skipped).
  void ResetForRetry();

  bool Contains(const Enemy& e) const;

 private:
  // Lists the active enemies below `roots` that are not listed yet and
  // counts the placed ones and the spawn amounts of the active spawners.
  void Register(const std::vector<Entity*>& roots);
  void Drive(Enemy& e, Vec3 vehicle, float dt);
  Routine AttackPlayer(Ref<Enemy> e);
  void UpdateHud() const;

  Ref<Entity> player;
};

}  // namespace tg
