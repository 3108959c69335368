// Weapon: the behaviour of an installable gun.
//
// In the inventory bar and while dragged it does nothing. The vehicle
// installs it on a slot and sends it "Init": from then on it picks a target
// among the enemies (layer 10) inside its detection sphere by its
// `targetType`, turns its "gimbal" toward where the target's centre was a
// frame ago, and fires volleys of `bulletAmount` bullets every `fireRate`
// seconds, one barrel after the other. Each bullet is named "bullet-" +
// `damage`, which is how the enemy it strikes learns the damage.
//
// Levels: the upgrade button ("Upgrade" with 1) and boosters (Upgrade(+1),
// Upgrade(-1)) move `level` within the `levels` table, which shows child
// `level` of "model" and takes that level's fire rate, bullets per volley
// and spread. Selling sends "Remove", which destroys the weapon.
//
// The template provides: a direct child "model" (one child per level), a
// direct child "dir indicator" (the placement hint of the drag), active
// nodes "gimbal" and "barrel" below (each barrel with a direct child
// "shootPoint", the muzzle), an AudioSource and a SphereCollider trigger
// (the detection sphere) on the weapon's own entity.
#pragma once

#include <memory>
#include <vector>

#include "combat/TargetType.h"
#include "combat/WeaponLevel.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tg {

class AudioClip;
class AudioSource;

class Weapon : public Component {
  TG_COMPONENT(Weapon)

 public:
  int damage = 10;
  bool autoAim = true;
  TargetType targetType = TargetType::closest;
  // Degrees per second.
  float rotateSpeed = 360;
  // Width of the endless sweep of the whole weapon about its vertical axis; 0: none.
  float autoRotateDegrees = 0;
  // Radius of the detection sphere once installed.
  float shootDistance = 5;
  Template shootFX;
  Template upgradeFX;
  Template downgradeFX;
  std::shared_ptr<AudioClip> shootSound;
  std::shared_ptr<AudioClip> upgradeSound;
  std::shared_ptr<AudioClip> downgradeSound;
  float soundPitch = 1;
  Template bulletTemplate;
  int bulletAmount = 1;
  float bulletSpeed = 30;
  float bulletSpread = 0.01f;
  // Seconds until a bullet is destroyed.
  float bulletTTL = 1;
  float fireRate = 1;
  // Fire on the countdown even without a target.
  bool alwaysFire = false;
  std::vector<WeaponLevel> levels;
  int level = 0;
  // Set once installed; nothing runs before.
  bool ready = false;

  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnFrame() override;

  // The "Init" message of the vehicle, right after the install.
  void Init();
  // +1 raises the level, -1 lowers it, within the level table; 0 only
  // refreshes the model, barrels and gimbal. Every +1 and -1 re-applies the
  // level's values and plays its effect, even when the level cannot move.
  void Upgrade(int lvl);
  // The "Remove" message of the item menu's sell button.
  void Remove();

  // The held target, or nullptr.
  Entity* Target() const { return target.Get(); }

 private:
  // Whether `candidate` replaces the held target by `targetType`.
  bool Wins(const Entity& candidate, const Entity& held) const;
  void StartSweep();
  void CollectParts();
  void ApplyLevelValues();
  void PlayLevelChange(const Template& fx, const std::shared_ptr<AudioClip>& sound);
  void Aim(Entity& aimed);
  void Volley();
  void Recoil(Entity& barrel);

  // Countdown to the next volley, seconds.
  float fire = 0;
  Ref<Entity> gimbal;
  Ref<Entity> model;
  std::vector<Ref<Entity>> barrels;
  int barrelIndex = 0;
  Ref<AudioSource> thisAudio;
  Vec3 targetLastPos{0};
  Ref<Entity> target;
};

}  // namespace tg
