// Enemy: a walker of a level, placed there or cloned by an EnemySpawner.
//
// It has integer health and loses it through contacts with entities on its
// `damagedByLayers`: a weapon's bullet costs the damage written in its name
// ("bullet-10" costs 10), anything else 1, and a touch of the vehicle
// (layer 8) 999 more; an explosion's "Damage" message costs its amount,
// rounded to a whole number. At 0 or less it dies, once: onDeath, the "Dead" tag,
// a death animation, flying pieces, the death material, its coins, a
// floating "+coins", its spawner told, the roster told, the death effect,
// and its entity gone 10 s later. It has no frame tick of its own: the
// EnemyManager walks it toward the vehicle and runs its attacks.
//
// The template's animator holds the states `moveAnim`, `attackAnim`,
// "idle" and "death1".."death3"; its body collider sits on this entity, on
// physics layer 10, so that weapons can find it.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tg {

class Animator;
class AudioClip;
class Collider;
class EnemySpawner;
class Material;

class Enemy : public Component {
  TG_COMPONENT(Enemy)

 public:
  // The physics layer of every enemy's body collider.
  static constexpr int kLayer = 10;
  // What a touch of the vehicle costs on top of the usual 1.
  static constexpr int kVehicleTouchDamage = 999;

  int health = 10;
  LayerMask damagedByLayers;
  float moveSpeed = 1;
  std::string moveAnim = "walk-zombie";
  // The attack needs the vehicle strictly nearer than this.
  float attackDistance = 2;
  // Dealt to the vehicle per attack.
  int damage = 5;
  std::string attackAnim = "attack-melee-twohand";
  int coins = 1;
  bool dead = false;
  Ref<Animator> anim;
  std::shared_ptr<Material> deathMaterial;
  // Holder of loose parts thrown on death; optional.
  Ref<Entity> piecesOnDeath;
  // The spawner that cloned this enemy; none for an enemy placed in the level.
  Ref<EnemySpawner> mySpawner;
  bool isAttacking = false;
  Template hitFX;
  Template deathFX;
  std::shared_ptr<AudioClip> deathSound;
  // The body collider, disabled on death; set in the template.
  Ref<Collider> col;
  // Raised once, as the enemy dies, before anything else changes.
  Event<> onDeath;

  void OnContact(const Contact& contact) override;

  // health -= amount; dies at 0 or less.
  void Damage(int amount);
  // An explosion's "Damage" message: its float amount, rounded to the
  // nearest whole number (halves away from zero).
  void BlastDamage(float amount);
  // Deals `damage` to the vehicle; for attack animations that strike at their hit frame.
  void DamagePlayer();

 private:
  // What a contact with `other` costs, read from a bullet's name.
  int ContactDamage(const Entity& other) const;
  void Die();
  void ThrowPieces();
  void ShowDeathMaterial();
};

}  // namespace tg
