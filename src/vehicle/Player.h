// Player: the player's vehicle, reached through Player::instance.
//
// The vehicle rides its level's spline track through its SplineFollower at a
// tweened speed, loses health on hits (with an invincibility window after
// each), flies apart when it dies, keeps the energy account of the installed
// items and stops at checkpoints until an upgrade is bought. The player
// builds it with one finger: a press on an inventory entry grabs a clone of
// the item (GrabItem), which follows the pointer in slowed time while the
// slot under it lights up; the release installs it when the energy allows.
// A press on an occupied slot opens the item menu, whose upgrade and sell
// buttons act at the release. Code is split by concern:
//   Player.cpp          set-up, ride, level progress, energy, checkpoints
//   PlayerHealth.cpp    contact damage, Damage, invincibility, Die
//   PlayerSlots.cpp     the pointer, grab, install, sale, upgrades
//   PlayerRetry.cpp     making a dead vehicle whole again for a retried level
//
// The level flow arms it at every level start (Init), clears `ready` when the
// level ends, stops it at checkpoints (CheckpointEnter) and calls
// ResetForRetry when a failed level is retried.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TypeInfo.h"
#include "vehicle/ItemsList.h"

namespace tg {

class AudioClip;
class AudioSource;
class CapsuleCollider;
class Collider;
class Material;
class SplineFollower;

class Player : public Component {
  TG_COMPONENT(Player)

 public:
  inline static Ref<Player> instance;

  // Physics layers the vehicle's rules test by number.
  static constexpr int kVehicleLayer = 8;
  static constexpr int kPickupLayer = 9;
  static constexpr int kSlotLayer = 14;

  // --- authored
  Vec2 sensitivity{40, 60};
  LayerMask pickupLayers;
  LayerMask slotLayers;
  LayerMask damagedByLayers;
  float moveSpeed = 3;
  int health = 5;
  float invincibilityDuration = 3;
  float energy = 100;
  Color slotDefaultColor{1, 1, 1, 1};
  // The slot indicator, with a child "pillar".
  Ref<Entity> activeSlotIndicator;
  std::shared_ptr<AudioClip> activeSlotSound;
  std::shared_ptr<AudioClip> errorSound;
  Template installFX;
  Template removeFX;
  Template hitFX;
  Template deathFX;

  // --- state
  int currentHealth = 0;
  float energyUsed = 0;
  double levelProgress = 0;
  // True from Init until death or the end of the level; a status flag for
  // other components.
  bool ready = false;
  bool dead = false;
  bool isDragging = false;
  // One entry per slot node, entry i for the slot with sibling index i; an
  // entry is empty or holds the installed item (a destroyed item counts as
  // empty).
  std::vector<Ref<Entity>> installedItems;
  std::shared_ptr<ItemsList> itemsList;

  Event<> onItemEquiped;
  Event<> onItemRemoved;

  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnContact(const Contact& contact) override;

  // --- ride, energy, health (Player.cpp, PlayerHealth.cpp)
  // Arms the vehicle at the end of the level-start routine: ready, collider
  // on, full health, riding speed.
  void Init();
  // Tweens the ride speed to `newSpeed` over 1 s.
  void ChangeSpeed(float newSpeed);
  void UpdateEnergy(float amount);
  void GiveEnergy(int amount);
  void Damage(int amount);
  void Die();
  // A checkpoint's trigger volume was entered by the vehicle.
  void CheckpointEnter();
  void CheckpointExit();
  void OnLevelComplete();
  void OnGameOver();

  // --- slot building (PlayerSlots.cpp)
  // The catalogue entry named like the node, or nullptr.
  const Item* GetItem(const Entity* item) const;
  // `itemName` is the inventory entry's name: "item_" + the item's name.
  void GrabItem(const std::string& itemName);
  void ReleaseItem();
  // An upgrade key ("upgrade_" + name) or "none"; resumes the ride.
  void Upgrade(const std::string& upgradeName);

  // Called by GameManager::Retry after the fresh level clone is made and
  // before the level starts. Leaves the vehicle as a fresh load of the level
  // would: not dead, every node back under its parent at its authored
  // placement with the bodies and colliders of its death removed, no
  // installed items and `energyUsed` 0, the authored speed, health and
  // capacity, slots shown as the level's settings allow, the spline follower
  // bound to the track of GameManager::GetCurrentLevel() (the new clone).
  // Init then arms it as at any level start.
  void ResetForRetry();

 private:
  // How one node of the vehicle was authored, to undo its death.
  struct AuthoredNode {
    Ref<Entity> node;
    Ref<Entity> parent;
    int siblingIndex = 0;
    Vec3 localPosition{0};
    Quat localRotation{kIdentity};
    Vec3 localScale{1};
    bool activeSelf = true;
  };
  // What Die changed on a collider or added to a node.
  struct DeathChange {
    Ref<Component> added;     // a body or collider that Die added
    Ref<Collider> solidified; // a trigger volume that Die made solid
  };
  struct AuthoredTunables {
    float moveSpeed = 3;
    int health = 5;
    float energy = 100;
    float followSpeed = 0;
  };

  // Player.cpp
  void LoadCatalogue();
  const ItemsList& Catalogue() const;
  void FindParts();
  void ApplyLevelSlots();
  void BindTrack();
  void SetTimeScale(float scale);
  // Plays a one-shot on the vehicle's audio source; no clip, no sound.
  void PlaySound(const std::shared_ptr<AudioClip>& clip);

  // PlayerHealth.cpp
  Routine Invincibility();
  void ShowHit();
  void ScatterParts();

  // PlayerSlots.cpp
  void OnPress(Vec2 pointer);
  void OnHold(Vec2 pointer);
  void OnRelease();
  void InstallItem();
  void ShowSlotIndicator(Entity& slot);
  static Material& SlotMaterial(Entity& slot);
  void FlashSlot(Material& material);
  void SellItem(Entity& item);
  void ShowNextSlot();
  // The item installed on that slot, or nullptr when the entry is empty
  // (or its item destroyed).
  Entity* InstalledAt(int slot) const;
  // First collider hit by the ray from the main camera through the pointer
  // on `mask`, trigger volumes included; its entity, or nullptr.
  Entity* PointerHit(Vec2 pointer, LayerMask mask) const;

  // PlayerRetry.cpp
  void RecordAuthoredNodes();
  void RestoreAuthoredNodes();
  void UndoDeathChanges();

  float currentSpeed = 0;
  bool invincible = false;
  const Item* selectedItem = nullptr;
  Ref<Entity> draggedItem;
  Ref<Entity> currentSlot;
  Ref<Entity> body;
  Ref<Entity> slots;
  Ref<Entity> weaponsContainer;
  Ref<CapsuleCollider> thisCollider;
  Ref<SplineFollower> sc;
  Ref<AudioSource> thisAudio;
  int activeSlotIndex = 0;
  bool inCheckpoint = false;
  // The last frame ended in state Ready.
  bool readyAtFrameEnd = false;
  // The pointer gesture under way began while the level was being played.
  bool pressInPlay = false;

  AuthoredTunables authored_;
  std::vector<AuthoredNode> authoredNodes_;
  std::vector<DeathChange> deathChanges_;
  RoutineId invincibilityRoutine_ = 0;
};

}  // namespace tg
