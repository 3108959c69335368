#include "combat/EnemyManager.h"

#include <algorithm>

#include "combat/Enemy.h"
#include "combat/EnemySpawner.h"
#include "flow/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "ui/UIManager.h"
#include "vehicle/Player.h"

namespace tg {

namespace {

// An attack blends in over a tenth of the state it leaves.
constexpr float kAttackFade = 0.1f;

}  // namespace

void EnemyManager::Describe(TypeBuilder<EnemyManager>& t) {
  t.Name("EnemyManager")
      .ClassState("instance", &EnemyManager::instance)
      .Field("enemies", &EnemyManager::enemies)
      .Field("enemiesTotal", &EnemyManager::enemiesTotal)
      .Field("enemiesKilled", &EnemyManager::enemiesKilled)
      .State("player", &EnemyManager::player);
}

void EnemyManager::OnCreated() { instance = this; }

void EnemyManager::OnStarted() {
  player = &Player::instance->GetEntity();
  Register(GetScene().Roots());
  UpdateHud();
}

void EnemyManager::ResetForRetry() {
  // Attacks of the failed attempt still waiting find their enemy unlisted
  // and land nowhere.
  enemies.clear();
  enemiesTotal = 0;
  enemiesKilled = 0;
  if (!player) player = &Player::instance->GetEntity();
  Register({GameManager::instance->GetCurrentLevel().Get()});
  UpdateHud();
}

void EnemyManager::Register(const std::vector<Entity*>& roots) {
  for (Entity* root : roots) {
    if (!root || root->IsDestroying()) continue;
    for (Enemy* e : root->GetComponentsInChildren<Enemy>()) {
      if (!e->Enabled() || e->GetEntity().IsDestroying()) continue;
      // A spawner's enemies are counted in its spawnAmount; one that was
      // released while the level loaded is already listed.
      if (!e->mySpawner) ++enemiesTotal;
      if (!Contains(*e)) enemies.emplace_back(e);
    }
    for (EnemySpawner* s : root->GetComponentsInChildren<EnemySpawner>())
      if (s->Enabled() && !s->GetEntity().IsDestroying()) enemiesTotal += s->spawnAmount;
  }
}

bool EnemyManager::Contains(const Enemy& e) const {
  return std::any_of(enemies.begin(), enemies.end(), [&](const Ref<Enemy>& r) { return r.Get() == &e; });
}

void EnemyManager::AddEnemy(Enemy& e) { enemies.emplace_back(&e); }

void EnemyManager::RemoveEnemy(Enemy& e) {
  if (e.deathSound) AudioSource::PlayClipAtPoint(GetEngine(), e.deathSound, e.GetEntity().Position());
  std::erase_if(enemies, [&](const Ref<Enemy>& r) { return r.Get() == &e; });
  ++enemiesKilled;
  UpdateHud();
}

void EnemyManager::UpdateHud() const { UIManager::instance->UpdateEnemiesUI(enemiesKilled, enemiesTotal); }

// ---------------------------------------------------------------------------
// Driving the enemies

void EnemyManager::OnFrame() {
  if (GameManager::instance->gameState != GameState::Ready) return;
  const float dt = GetEngine().time.deltaTime;
  const Vec3 vehicle = player->Position();
  Scene& scene = GetScene();
  // By index: an enemy may leave the list while the others are driven.
  for (size_t i = 0; i < enemies.size(); ++i) {
    Enemy* e = enemies[i].Get();
    if (!e || e->dead) continue;
    // A broken enemy (no animator) is logged and the others still move.
    scene.Dispatch(*e, "EnemyManager.OnFrame", [&] { Drive(*e, vehicle, dt); });
  }
}

void EnemyManager::Drive(Enemy& e, Vec3 vehicle, float dt) {
  Entity& body = e.GetEntity();
  const Vec3 at = body.Position();
  const float d = glm::distance(vehicle, at);
  if (d >= kIdleDistance) {
    e.anim->Play("idle");
    return;
  }
  // Horizontal facing only; straight above or below, it keeps its heading.
  const Vec3 toVehicle(vehicle.x - at.x, 0, vehicle.z - at.z);
  Quat facing = body.Rotation();
  if (glm::length2(toVehicle) > 0) {
    facing = LookRotation(toVehicle, kUp);
    body.SetRotation(facing);
  }
  // The enemy stands while its attack runs.
  if (e.isAttacking) return;
  if (d < e.attackDistance) {
    e.isAttacking = true;
    e.anim->CrossFade(e.attackAnim, kAttackFade);
    StartRoutine(AttackPlayer(&e), "AttackPlayer");
    return;
  }
  body.SetPosition(at + facing * kForward * (e.moveSpeed * dt));
  e.anim->Play(e.moveAnim);
}

Routine EnemyManager::AttackPlayer(Ref<Enemy> e) {
  co_await Wait::Seconds(kAttackSeconds);
  Enemy* attacker = e.Get();
  // Dead (or dropped by a retry): the blow lands nowhere.
  if (!attacker || !Contains(*attacker)) co_return;
  // Cleared first, so that a fault in the vehicle's damage cannot freeze the enemy.
  attacker->isAttacking = false;
  if (glm::distance(player->Position(), attacker->GetEntity().Position()) < attacker->attackDistance)
    Player::instance->Damage(attacker->damage);
}

}  // namespace tg
