// EnemyShooter: the add-on of an enemy that shoots.
//
// Asleep until the vehicle (layer 8) comes within `shootDistance` inside
// its detection sphere; from then on, while the game state is Ready, it
// turns toward the vehicle by at most `rotateSpeed` degrees per frame and
// fires a plain physics bullet from `shootPoint` every `fireRate` seconds,
// even after the vehicle has left its range. Its bullets carry no damage:
// they hurt the vehicle through the vehicle's own contact rule. When its
// enemy dies it stops and removes itself.
//
// The entity carries the Enemy and a SphereCollider trigger (sized to twice
// `shootDistance` when started); an optional "body/area" node is the range
// marker, scaled to match.
#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tg {

class Enemy;

class EnemyShooter : public Component {
  TG_COMPONENT(EnemyShooter)

 public:
  float shootDistance = 20;
  Ref<Entity> shootPoint;
  Template shootFX;
  Template bulletTemplate;
  float bulletSpeed = 10;
  float fireRate = 1;
  bool lookAtPlayer = true;
  // Degrees per frame, whatever the frame time.
  float rotateSpeed = 30;
  // Alert: shooting.
  bool ready = false;

  void OnStarted() override;
  void OnTriggerStay(Collider& other) override;
  void OnFrame() override;

 private:
  void TurnToVehicle();
  void Shoot();
  void OnDeath();

  float fire = 0;
  Ref<Enemy> en;
};

}  // namespace tg
