// EnemySpawner: a trigger volume along the track that releases enemies.
//
// It clones `spawnAmount` enemies from `enemyTemplate`, one per frame,
// scattered within `spawnRadius` of its centre in its horizontal plane and
// facing the vehicle, under the current level's "enemies" node, and lists
// each with the roster. The release starts as soon as the level is loaded
// (`spawnOnStart`) or whenever the vehicle enters the volume no more than 1
// unit past the centre along its heading; however often it starts, no more
// than `spawnAmount` are released. When its released enemies are all dead
// it drops one of `spawnOnCleared`, popping up at its centre.
//
// GameManager calls Init on every active spawner right after it has placed
// the current level; a dying enemy calls EnemyKilled on its spawner. The
// children "area" and "text" are authoring aids, hidden at load.
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Routine.h"

namespace tg {

class EnemySpawner : public Component {
  TG_COMPONENT(EnemySpawner)

 public:
  // Entered more than this far past the centre, the volume releases nothing.
  static constexpr float kPassedDistance = 1;

  Template enemyTemplate;
  int spawnAmount = 10;
  float spawnRadius = 10;
  bool spawnOnStart = false;
  // Released so far; never more than spawnAmount.
  int enemiesSpawned = 0;
  std::vector<Template> spawnOnCleared;

  void OnTriggerEnter(Collider& other) override;

  void Init();
  void EnemyKilled();

  int EnemiesKilled() const { return enemiesKilled; }

 private:
  Routine Release(int amount);
  void SpawnEnemy();
  void DropReward();

  int enemiesKilled = 0;
  Ref<Entity> enemiesContainer;
};

}  // namespace tg
