/*
 * Turns contacts and blast messages into integer health loss, and runs the death sequence the
 * first time health reaches 0 or less. OnContact prices a hit through ContactDamage, both kinds of
 * hit end in Damage, and Damage calls Die, where `dead` stops repeats. Die then reports to the
 * game, UI and enemy managers through their instances, so these must exist before an enemy can
 * die.
 */
#include "combat/Enemy.h"

#include <cmath>

#include "combat/Bullet.h"
#include "combat/EnemyManager.h"
#include "combat/EnemySpawner.h"
#include "flow/GameManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "ui/UIManager.h"
#include "vehicle/Player.h"

namespace tg {

namespace {

constexpr float kHitFxSeconds = 2;
constexpr float kDeathFxSeconds = 10;
// The body lies there this long before it goes, pieces and all.
constexpr float kCorpseSeconds = 10;
constexpr int kDeathStates = 3;
// How the loose parts fly off.
constexpr float kPiecesForce = 20;
constexpr float kPiecesRadius = 3;
constexpr float kPiecesLift = 1;
constexpr const char* kCoinTextColor = "#FFFF66";

}  // namespace

// The "Damage" message is bound to BlastDamage, which takes a float; the integer Damage is for
// direct calls from code.
void Enemy::Describe(TypeBuilder<Enemy>& t) {
  t.Name("Enemy")
      .Field("health", &Enemy::health)
      .Field("damagedByLayers", &Enemy::damagedByLayers)
      .Field("moveSpeed", &Enemy::moveSpeed)
      .Field("moveAnim", &Enemy::moveAnim)
      .Field("attackDistance", &Enemy::attackDistance)
      .Field("damage", &Enemy::damage)
      .Field("attackAnim", &Enemy::attackAnim)
      .Field("coins", &Enemy::coins)
      .Field("dead", &Enemy::dead)
      .Field("col", &Enemy::col)
      .Field("anim", &Enemy::anim)
      .Field("deathMaterial", &Enemy::deathMaterial)
      .Field("piecesOnDeath", &Enemy::piecesOnDeath)
      .Field("mySpawner", &Enemy::mySpawner)
      .Field("isAttacking", &Enemy::isAttacking)
      .Field("hitFX", &Enemy::hitFX)
      .Field("deathFX", &Enemy::deathFX)
      .Field("deathSound", &Enemy::deathSound)
      .Message("DamagePlayer", &Enemy::DamagePlayer)
      .Message("Damage", &Enemy::BlastDamage);
}

// ---------------------------------------------------------------------------
// Damage

void Enemy::OnContact(const Contact& contact) {
  const Entity* other = contact.entity;
  if (!other || !damagedByLayers.Contains(other->Layer())) return;
  Scene& scene = GetScene();
  // A contact without points still shows its effect, at the enemy's position and facing up.
  const Vec3 at = contact.points.empty() ? GetEntity().Position() : contact.points.front().point;
  const Vec3 normal = contact.points.empty() ? kUp : contact.points.front().normal;
  scene.Destroy(scene.Clone(hitFX, at, LookRotation(normal)), kHitFxSeconds);
  // Contacts keep counting after death; dying happens once.
  Damage(ContactDamage(*other));
  // A vehicle not named like a bullet costs 1 + 999 = 1000 in two calls: health 10 goes to 9, then
  // to -990.
  if (other->Layer() == Player::kVehicleLayer) Damage(kVehicleTouchDamage);
}

int Enemy::ContactDamage(const Entity& other) const {
  // The name alone decides: "bullet-10" costs 10, "crate" costs 1, and a plain "bullet" costs 1
  // with a warning.
  if (!Bullet::IsBulletName(other.Name())) return 1;
  if (const std::optional<int> carried = Bullet::DamageFromName(other.Name())) return *carried;
  GetEngine().LogWarning("Enemy on \"" + GetEntity().Path() + "\": the bullet \"" + other.Name() +
                         "\" carries no damage after its \"-\"; it counts 1");
  return 1;
}

void Enemy::Damage(int amount) {
  health -= amount;
  if (health <= 0) Die();
}

// An amount of 0.4 costs nothing, while 0.5 costs 1.
void Enemy::BlastDamage(float amount) { Damage(static_cast<int>(std::lround(amount))); }

// Unlike EnemyManager::AttackPlayer, this checks neither reach nor the roster; whoever sends the
// message decides when the blow lands.
void Enemy::DamagePlayer() { Player::instance->Damage(damage); }

// ---------------------------------------------------------------------------
// Dying

void Enemy::Die() {
  if (dead) return;
  // Set before onDeath is raised, so a listener that damages this enemy again cannot start a
  // second death.
  dead = true;
  onDeath.Raise();
  if (Collider* body = col.Get()) body->SetEnabled(false);
  Entity& self = GetEntity();
  self.SetTag("Dead");
  // The upper bound is exclusive: Range(1, 4) picks 1, 2 or 3, matching "death1" to "death3".
  anim->Play("death" + std::to_string(GetEngine().random.Range(1, kDeathStates + 1)));
  ThrowPieces();
  ShowDeathMaterial();
  // At the origin: the coins are added without flying to the counter.
  GameManager::instance->GiveCoins(coins, Vec3(0));
  std::string won = "+";
  won += std::to_string(coins);
  UIManager::instance->WorldText(won, self.Position(), kCoinTextColor);
  // An enemy placed in the level has no spawner to tell. For the others, this count may release
  // the spawner's reward.
  if (EnemySpawner* spawner = mySpawner.Get()) spawner->EnemyKilled();
  // Leaving the roster also cancels an attack in progress, since AttackPlayer checks the roster
  // before it strikes. The entity must still exist here, because its position places the death
  // sound.
  EnemyManager::instance->RemoveEnemy(*this);
  Scene& scene = GetScene();
  scene.Destroy(scene.Clone(deathFX, self.Position(), kIdentity), kDeathFxSeconds);
  scene.Destroy(self, kCorpseSeconds);
}

void Enemy::ThrowPieces() {
  // Only the holder's direct children get a body and are pushed.
  Entity* holder = piecesOnDeath.Get();
  if (!holder) return;
  const Vec3 centre = GetEntity().Position();
  // The pieces stay children of the enemy and go with it.
  for (Entity* piece : holder->Children())
    piece->AddComponent<Rigidbody>().AddExplosionForce(kPiecesForce, centre, kPiecesRadius, kPiecesLift);
}

void Enemy::ShowDeathMaterial() {
  // The search starts at the animator's entity, so renderers outside that branch keep their
  // material.
  for (Renderer* renderer : anim->GetEntity().GetComponentsInChildren<Renderer>()) renderer->SetMaterial(deathMaterial);
}

}  // namespace tg
