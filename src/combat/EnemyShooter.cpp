/*
 * Keeps an enemy's gun asleep until OnTriggerStay sets `ready`, after which OnFrame turns the
 * enemy and counts `fire` down to each shot. OnStarted has to run first: it sizes the detection
 * sphere and subscribes to the enemy's onDeath. That event ends the cycle through OnDeath, which
 * removes this component.
 */
#include "combat/EnemyShooter.h"

#include "combat/Bullet.h"
#include "combat/Enemy.h"
#include "flow/GameManager.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "vehicle/Player.h"

namespace tg {

namespace {

constexpr float kShotSeconds = 3;
// The range marker's scale per unit of shooting range.
constexpr float kAreaScale = 0.4f;

}  // namespace

void EnemyShooter::Describe(TypeBuilder<EnemyShooter>& t) {
  t.Name("EnemyShooter")
      .Field("shootDistance", &EnemyShooter::shootDistance)
      .Field("shootPoint", &EnemyShooter::shootPoint)
      .Field("shootFX", &EnemyShooter::shootFX)
      .Field("bulletTemplate", &EnemyShooter::bulletTemplate)
      .Field("bulletSpeed", &EnemyShooter::bulletSpeed)
      .Field("fireRate", &EnemyShooter::fireRate)
      .State("fire", &EnemyShooter::fire)
      .Field("lookAtPlayer", &EnemyShooter::lookAtPlayer)
      .Field("rotateSpeed", &EnemyShooter::rotateSpeed)
      .Field("ready", &EnemyShooter::ready)
      .State("en", &EnemyShooter::en);
}

void EnemyShooter::OnStarted() {
  Entity& self = GetEntity();
  Enemy& enemy = self.RequireComponent<Enemy>();
  // Kept so that OnDeath can unsubscribe from the same enemy.
  en = &enemy;
  enemy.onDeath.Add(this, &EnemyShooter::OnDeath);
  // The sphere is wider than the range; OnTriggerStay measures the real distance. A
  // `shootDistance` of 20 gives radius 40 and a marker scale of 8.
  self.RequireComponent<SphereCollider>().radius = 2 * shootDistance;
  if (Entity* area = self.Find("body/area")) area->SetLocalScale(Vec3(kAreaScale * shootDistance));
}

void EnemyShooter::OnTriggerStay(Collider& other) {
  const Entity& seen = other.GetEntity();
  if (seen.Layer() != Player::kVehicleLayer) return;
  // Nothing but death puts an alert shooter back to sleep.
  if (glm::distance(seen.Position(), GetEntity().Position()) < shootDistance) ready = true;
}

void EnemyShooter::OnFrame() {
  if (!ready || GameManager::instance->gameState != GameState::Ready) return;
  if (lookAtPlayer) TurnToVehicle();
  // The countdown starts at 0, so the first alert frame with time elapsed fires. It stands still
  // while the shooter sleeps or the game is not Ready.
  fire -= GetEngine().time.deltaTime;
  // Strictly below 0: with `fireRate` 1 and frames of 0.25 s, the fourth frame reaches 0 and the
  // fifth fires, 1.25 s after the last shot.
  if (fire < 0) Shoot();
}

void EnemyShooter::TurnToVehicle() {
  Entity& self = GetEntity();
  const Vec3 offset = Player::instance->GetEntity().Position() - self.Position();
  // Straight above or below: no horizontal heading to turn to.
  if (offset.x == 0 && offset.z == 0) return;
  // Height is left out so that the enemy stays upright.
  const Quat desired = LookRotation(Vec3(offset.x, 0, offset.z), kUp);
  self.SetRotation(RotateTowards(self.Rotation(), desired, rotateSpeed));
}

void EnemyShooter::Shoot() {
  // Reset before anything is cloned, so a fault over a missing muzzle recurs once per `fireRate`,
  // not every frame.
  fire = fireRate;
  Scene& scene = GetScene();
  const Entity& muzzle = shootPoint.Require();
  scene.Destroy(scene.Clone(shootFX, muzzle.Position(), muzzle.Rotation()), kShotSeconds);
  // The shot follows the muzzle's forward direction, so its aim depends on how far the body has
  // turned.
  Bullet::Launch(scene, bulletTemplate,
                 {.position = muzzle.Position(),
                  .rotation = muzzle.Rotation(),
                  .velocity = bulletSpeed * muzzle.Forward(),
                  .lifetime = kShotSeconds,
                  .name = {}});
}

// Runs while the enemy raises onDeath. Removing the component comes last, because the steps before
// it still use its members.
void EnemyShooter::OnDeath() {
  ready = false;
  if (Enemy* enemy = en.Get()) enemy->onDeath.Remove(this, &EnemyShooter::OnDeath);
  GetEntity().RemoveComponent(*this);
}

}  // namespace tg
