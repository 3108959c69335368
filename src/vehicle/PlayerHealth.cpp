// The vehicle's health: contact damage, hits with their invincibility
// window, and the death that scatters the vehicle.
#include "camera/CameraController.h"
#include "flow/GameManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"
#include "ui/UIManager.h"
#include "vehicle/Player.h"

namespace tg {

namespace {

// How the parts of a dead vehicle are thrown.
constexpr float kDeathForce = 15;
constexpr float kDeathRadius = 3;
constexpr float kDeathLift = 1;

// Every shown node of the tree, the root first and then depth-first,
// leaving out what is already on its way out (installed items at death).
std::vector<Entity*> ShownNodes(Entity& root) {
  std::vector<Entity*> out;
  auto visit = [&out](auto& self, Entity& e) -> void {
    if (!e.ActiveSelf() || e.IsDestroying()) return;
    out.push_back(&e);
    for (Entity* c : e.Children()) self(self, *c);
  };
  visit(visit, root);
  return out;
}

}  // namespace

void Player::OnContact(const Contact& contact) {
  if (contact.entity && damagedByLayers.Contains(contact.entity->Layer())) Damage(1);
}

void Player::Damage(int amount) {
  if (invincible) return;
  currentHealth -= amount;
  if (currentHealth <= 0) {
    Die();
  } else {
    ShowHit();
    invincibilityRoutine_ = StartRoutine(Invincibility(), "Invincibility");
  }
  UIManager::instance->UpdateHealthUI();
}

void Player::ShowHit() {
  // The heart of the lost point: its index is the health that is left.
  Entity& heart = UIManager::instance->healthBar->RequireChild(static_cast<size_t>(currentHealth));
  GetScene().Destroy(GetScene().Clone(hitFX, &heart), 1);
  Tweens(*this).Play(
      EntityTween::ShakeScale(GetEntity()).Over(0.3f).Strength(0.3f).Vibrato(10).Randomness(90).FadeOut(true));
}

Routine Player::Invincibility() {
  invincible = true;
  co_await Wait::Seconds(invincibilityDuration);
  invincible = false;
}

void Player::Die() {
  if (dead) return;
  ready = false;
  dead = true;
  ChangeSpeed(0);
  for (const Ref<Entity>& item : installedItems)
    if (Entity* e = item.Get()) GetScene().Destroy(*e);
  ScatterParts();
  GetScene().Destroy(GetScene().Clone(deathFX, GetEntity().Position(), kIdentity), 5);
  CameraController::instance->ChangePreset("Death");
  GameManager::instance->GameOver();
}

void Player::ScatterParts() {
  const Vec3 centre = GetEntity().Position();
  deathChanges_.clear();
  for (Entity* node : ShownNodes(GetEntity())) {
    node->DetachToRoot();
    if (Collider* collider = node->GetComponent<Collider>()) {
      if (collider->isTrigger) {
        collider->isTrigger = false;
        deathChanges_.push_back({nullptr, collider});
      }
    } else {
      deathChanges_.push_back({&node->AddComponent<BoxCollider>(), nullptr});
    }
    Rigidbody* body = node->GetComponent<Rigidbody>();
    if (!body) {
      body = &node->AddComponent<Rigidbody>();
      deathChanges_.push_back({body, nullptr});
    }
    body->AddExplosionForce(kDeathForce, centre, kDeathRadius, kDeathLift, ForceMode::Impulse);
  }
}

}  // namespace tg
