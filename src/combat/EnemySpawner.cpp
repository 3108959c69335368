#include "combat/EnemySpawner.h"

#include "combat/Enemy.h"
#include "combat/EnemyManager.h"
#include "flow/GameManager.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"
#include "vehicle/Player.h"

namespace tg {

namespace {

// The reward hops up and lands again.
constexpr float kRewardHop = 2;
constexpr float kRewardHopSeconds = 0.3f;

}  // namespace

void EnemySpawner::Describe(TypeBuilder<EnemySpawner>& t) {
  t.Name("EnemySpawner")
      .Field("enemyTemplate", &EnemySpawner::enemyTemplate)
      .Field("spawnAmount", &EnemySpawner::spawnAmount)
      .Field("spawnRadius", &EnemySpawner::spawnRadius)
      .Field("spawnOnStart", &EnemySpawner::spawnOnStart)
      .Field("enemiesSpawned", &EnemySpawner::enemiesSpawned)
      .State("enemiesKilled", &EnemySpawner::enemiesKilled)
      .Field("spawnOnCleared", &EnemySpawner::spawnOnCleared)
      .State("enemiesContainer", &EnemySpawner::enemiesContainer);
}

void EnemySpawner::Init() {
  Entity& self = GetEntity();
  // Authoring aids only: nothing depends on them being there.
  for (const char* aid : {"area", "text"})
    if (Entity* shown = self.FindChild(aid)) shown->SetActive(false);
  // Called from inside the level load: a level without its "enemies" node
  // is logged here and faults only when an enemy is released, so the rest
  // of the load goes on.
  Entity* level = GameManager::instance->GetCurrentLevel().Get();
  enemiesContainer = level ? level->FindChild("enemies") : nullptr;
  if (!enemiesContainer)
    GetEngine().LogWarning("EnemySpawner on \"" + self.Path() + "\": the current level has no child \"enemies\"");
  if (spawnOnStart) StartRoutine(Release(spawnAmount), "Release");
}

void EnemySpawner::OnTriggerEnter(Collider& other) {
  if (other.GetEntity().Layer() != Player::kVehicleLayer) return;
  // Whatever part of the vehicle entered, its own heading and position count.
  const Entity& vehicle = Player::instance->GetEntity();
  const float past = glm::dot(vehicle.Forward(), vehicle.Position() - GetEntity().Position());
  // Nothing marks the spawner as triggered: the cap keeps the total.
  if (past < kPassedDistance) StartRoutine(Release(spawnAmount), "Release");
}

Routine EnemySpawner::Release(int amount) {
  for (int s = 0; s < amount; ++s) {
    SpawnEnemy();
    co_await Wait::EndOfFrame();
  }
}

void EnemySpawner::SpawnEnemy() {
  // A spawner of a level on its way out (a retry) releases nothing more.
  if (enemiesSpawned >= spawnAmount || GetEntity().IsDestroying()) return;
  const Vec3 centre = GetEntity().Position();
  // The ball's height is dropped: the scatter is flat and denser toward the centre.
  const Vec3 u = GetEngine().random.InsideUnitSphere();
  const Vec3 position(centre.x + u.x * spawnRadius, centre.y, centre.z + u.z * spawnRadius);
  const Quat facing = LookRotation(Player::instance->GetEntity().Position() - position, kUp);
  Entity& clone = GetScene().Clone(enemyTemplate, position, facing, &enemiesContainer.Require());
  Enemy& enemy = clone.RequireComponent<Enemy>();
  enemy.mySpawner = this;
  EnemyManager::instance->AddEnemy(enemy);
  ++enemiesSpawned;
}

void EnemySpawner::EnemyKilled() {
  ++enemiesKilled;
  // Caught up with what has been released so far, even mid-release.
  if (enemiesKilled < enemiesSpawned) return;
  DropReward();
}

void EnemySpawner::DropReward() {
  if (spawnOnCleared.empty()) return;
  const int pick = GetEngine().random.Range(0, static_cast<int>(spawnOnCleared.size()));
  Entity& reward = GetScene().Clone(spawnOnCleared[static_cast<size_t>(pick)], GetEntity().Position(), kIdentity);
  Tweens(*this).Play(EntityTween::WorldY(reward)
                         .To(kRewardHop)
                         .Relative()
                         .Over(kRewardHopSeconds)
                         .Loops(2, LoopType::Yoyo)
                         .Ease(Ease::OutCirc));
}

}  // namespace tg
