// Making a dead vehicle whole again when its level is retried in the same
// scene: the scattered nodes go back under their parents at their authored
// placement, what the death added or changed on them is undone, and the
// vehicle's state is that of a fresh load of the level.
//
// The retry is the level flow's path out of game over, so nothing here may
// end it early: parts a vehicle lacks are skipped.
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/Scene.h"
#include "platform/spline/SplineFollower.h"
#include "platform/tween/TweenSystem.h"
#include "vehicle/Player.h"

namespace tg {

void Player::RecordAuthoredNodes() {
  authoredNodes_.clear();
  // Parents before children, so restoring in this order rebuilds the tree.
  GetEntity().Walk(true, [this](Entity& e) {
    authoredNodes_.push_back({&e, e.Parent(), e.SiblingIndex(), e.LocalPosition(), e.LocalRotation(),
                              e.LocalScale(), e.ActiveSelf()});
    return true;
  });
}

void Player::ResetForRetry() {
  TweenManager& tweens = Tweens(*this);
  tweens.Kill(static_cast<const Object*>(this), false);
  tweens.Kill(static_cast<const Object*>(&GetEntity()), false);
  StopRoutine(invincibilityRoutine_);
  invincible = false;

  if (Entity* item = draggedItem.Get()) GetScene().Destroy(*item);
  for (Ref<Entity>& item : installedItems) {
    if (Entity* e = item.Get()) GetScene().Destroy(*e);
    item = nullptr;
  }
  draggedItem = nullptr;
  currentSlot = nullptr;
  selectedItem = nullptr;
  isDragging = false;
  activeSlotIndex = 0;

  UndoDeathChanges();
  RestoreAuthoredNodes();

  dead = false;
  ready = false;
  inCheckpoint = false;
  energyUsed = 0;
  levelProgress = 0;
  currentSpeed = 0;
  currentHealth = 0;
  moveSpeed = authored_.moveSpeed;
  health = authored_.health;
  energy = authored_.energy;

  if (CapsuleCollider* collider = thisCollider.Get()) collider->SetEnabled(false);
  if (Entity* indicator = activeSlotIndicator.Get()) indicator->SetActive(false);
  if (slots && LevelManager::instance) ApplyLevelSlots();
  if (SplineFollower* follower = sc.Get()) {
    follower->followSpeed = authored_.followSpeed;
    if (GameManager::instance && GameManager::instance->GetCurrentLevel()) BindTrack();
  }
}

void Player::UndoDeathChanges() {
  for (const DeathChange& change : deathChanges_) {
    if (Component* added = change.added.Get()) GetScene().Destroy(*added);
    if (Collider* collider = change.solidified.Get()) collider->isTrigger = true;
  }
  deathChanges_.clear();
}

void Player::RestoreAuthoredNodes() {
  for (const AuthoredNode& authored : authoredNodes_) {
    Entity* node = authored.node.Get();
    if (!node) continue;
    node->SetParent(authored.parent.Get(), false);
    node->SetSiblingIndex(authored.siblingIndex);
    node->SetLocalPosition(authored.localPosition);
    node->SetLocalRotation(authored.localRotation);
    node->SetLocalScale(authored.localScale);
    node->SetActive(authored.activeSelf);
  }
}

}  // namespace tg
