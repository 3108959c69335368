/*
 * Runs a mounted gun from installation to removal. Init has to come first: it finds the parts,
 * picks the level's model and sets `ready`, without which the trigger callbacks and OnFrame return
 * at once. The trigger callbacks maintain `target`, while OnFrame drops a dead one, turns the
 * gimbal and counts `fire` down to the next Volley. Upgrade swaps the model and gathers the
 * barrels anew, so Volley works on the list that the last Upgrade left.
 */
#include "combat/Weapon.h"

#include "combat/Bullet.h"
#include "combat/Enemy.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

namespace tg {

namespace {

constexpr float kSweepSeconds = 1;
constexpr float kPopInSeconds = 0.5f;
constexpr float kLevelFxSeconds = 2;
constexpr float kShootFxSeconds = 2;
constexpr float kPitchJitter = 0.2f;
// The barrel kicks back one unit and returns within a tenth of the fire interval.
constexpr float kRecoilDistance = 1;
constexpr float kRecoilShare = 0.1f;

}  // namespace

void Weapon::Describe(TypeBuilder<Weapon>& t) {
  t.Name("Weapon")
      .Field("damage", &Weapon::damage)
      .Field("autoAim", &Weapon::autoAim)
      .Field("targetType", &Weapon::targetType)
      .Field("rotateSpeed", &Weapon::rotateSpeed)
      .Field("autoRotateDegrees", &Weapon::autoRotateDegrees)
      .Field("shootDistance", &Weapon::shootDistance)
      .Field("shootFX", &Weapon::shootFX)
      .Field("upgradeFX", &Weapon::upgradeFX)
      .Field("downgradeFX", &Weapon::downgradeFX)
      .Field("shootSound", &Weapon::shootSound)
      .Field("upgradeSound", &Weapon::upgradeSound)
      .Field("downgradeSound", &Weapon::downgradeSound)
      .Field("soundPitch", &Weapon::soundPitch)
      .Field("bulletTemplate", &Weapon::bulletTemplate)
      .Field("bulletAmount", &Weapon::bulletAmount)
      .Field("bulletSpeed", &Weapon::bulletSpeed)
      .Field("bulletSpread", &Weapon::bulletSpread)
      .Field("bulletTTL", &Weapon::bulletTTL)
      .Field("fireRate", &Weapon::fireRate)
      .State("fire", &Weapon::fire)
      .Field("alwaysFire", &Weapon::alwaysFire)
      .Field("levels", &Weapon::levels)
      .Field("level", &Weapon::level)
      .Field("ready", &Weapon::ready)
      .State("gimbal", &Weapon::gimbal)
      .State("model", &Weapon::model)
      .State("barrels", &Weapon::barrels)
      .State("barrelIndex", &Weapon::barrelIndex)
      .State("thisAudio", &Weapon::thisAudio)
      .State("targetLastPos", &Weapon::targetLastPos)
      .State("target", &Weapon::target)
      .Message("Init", &Weapon::Init)
      .Message("Upgrade", &Weapon::Upgrade)
      .Message("Remove", &Weapon::Remove);
}

// ---------------------------------------------------------------------------
// Install, levels, sale

void Weapon::Init() {
  Entity& self = GetEntity();
  model = &self.Require("model");
  thisAudio = self.GetComponent<AudioSource>();
  // The detection sphere takes its size from shootDistance; a collider of another shape keeps its
  // own.
  if (auto* sphere = dynamic_cast<SphereCollider*>(self.GetComponent<Collider>())) sphere->radius = shootDistance;
  Upgrade(0);
  if (autoRotateDegrees != 0) StartSweep();
  Tweens(*this).Play(EntityTween::Scale(*model).From(Vec3(0)).Over(kPopInSeconds).Ease(Ease::OutBack));
  self.Require("dir indicator").SetActive(false);
  // Set after the parts are found, since OnFrame depends on them.
  ready = true;
}

void Weapon::StartSweep() {
  // Out to one side first, then endlessly across to the other and back,
  // around the orientation the weapon was installed with.
  Entity& self = GetEntity();
  // With 90 the weapon turns to -45, then swings 90 across to 45 and back.
  const float width = autoRotateDegrees;
  Tweens(*this).Play(EntityTween::LocalRotation(self)
                         .To(Vec3(0, -width * 0.5f, 0))
                         .Relative()
                         .FullTurn()
                         .Over(kSweepSeconds)
                         .OnComplete([node = Ref<Entity>(&self), width] {
                           // The weapon can be removed during the first leg, so the callback holds
                           // a Ref and checks it instead of capturing `this`.
                           Entity* e = node.Get();
                           if (!e || !e->GetScene()) return;
                           Tweens(*e->GetScene())
                               .Play(EntityTween::LocalRotation(*e)
                                         .To(Vec3(0, width, 0))
                                         .Relative()
                                         .FullTurn()
                                         .Over(kSweepSeconds)
                                         .Ease(Ease::InOutSine)
                                         .Loops(-1, LoopType::Yoyo));
                         }));
}

// `lvl` is a step, not a level: 1 goes up, -1 down, 0 only refreshes. A step does not pass 0 or
// the top; with three entries, a step up from 2 leaves the level at 2 but still reapplies the
// values and plays the effect.
void Weapon::Upgrade(int lvl) {
  const int top = static_cast<int>(levels.size()) - 1;
  if (lvl == -1 && level > 0) --level;
  if (lvl == 1 && level < top) ++level;

  if (Entity* holder = model.Get(); holder && static_cast<int>(holder->ChildCount()) > level) {
    for (Entity* shown : holder->Children()) shown->SetActive(false);
    holder->RequireChild(static_cast<size_t>(level)).SetActive(true);
  }
  // After the switch, so that the barrels come from the model now shown.
  CollectParts();
  // At install (0) the template's own values stay until the first change.
  if (lvl != 0) ApplyLevelValues();
  if (lvl == 1) PlayLevelChange(upgradeFX, upgradeSound);
  if (lvl == -1) PlayLevelChange(downgradeFX, downgradeSound);
}

void Weapon::CollectParts() {
  barrels.clear();
  // The weapon's nodes take the layer of its root entity, including those just switched on.
  const int layer = GetEntity().Root()->Layer();
  GetEntity().Walk(false, [&](Entity& node) {
    if (node.Name() == "barrel") barrels.emplace_back(&node);
    if (node.Name() == "gimbal") gimbal = &node;
    node.SetLayer(layer);
    return true;
  });
}

void Weapon::ApplyLevelValues() {
  // A level outside the list, as with an empty `levels`, is logged and changes nothing.
  if (level < 0 || level >= static_cast<int>(levels.size())) {
    GetEngine().LogWarning("Weapon on \"" + GetEntity().Path() + "\": no entry for level " + std::to_string(level) +
                           " in its " + std::to_string(levels.size()) + " levels; its firing values stay");
    return;
  }
  const WeaponLevel& values = levels[static_cast<size_t>(level)];
  fireRate = values.fireRate;
  bulletAmount = values.bulletAmount;
  bulletSpread = values.bulletSpread;
}

void Weapon::PlayLevelChange(const Template& fx, const std::shared_ptr<AudioClip>& sound) {
  Scene& scene = GetScene();
  Entity& self = GetEntity();
  scene.Destroy(scene.Clone(fx, self.Position(), kIdentity, &self), kLevelFxSeconds);
  thisAudio->PlayOneShot(sound);
}

void Weapon::Remove() { GetScene().Destroy(GetEntity()); }

// ---------------------------------------------------------------------------
// Targets

void Weapon::OnTriggerStay(Collider& other) {
  // Runs for colliders that remain inside, so a weapon that lost its target picks up another enemy
  // already in range without a new entry.
  if (!ready || other.isTrigger) return;
  Entity& candidate = other.GetEntity();
  if (candidate.Layer() != Enemy::kLayer) return;
  Entity* held = target.Get();
  if (!held || Wins(candidate, *held)) target = &candidate;
}

// The comparisons are strict, so a tie keeps the held enemy and the aim does not flip between
// equals. If either entity lacks an Enemy component, the comparison by health keeps the held one.
bool Weapon::Wins(const Entity& candidate, const Entity& held) const {
  const Vec3 at = GetEntity().Position();
  switch (targetType) {
    case TargetType::closest:
      return glm::distance(at, candidate.Position()) < glm::distance(at, held.Position());
    case TargetType::farthest:
      return glm::distance(at, candidate.Position()) > glm::distance(at, held.Position());
    case TargetType::strongest: {
      const Enemy* a = candidate.GetComponent<Enemy>();
      const Enemy* b = held.GetComponent<Enemy>();
      return a && b && a->health > b->health;
    }
    case TargetType::latest:
      break;
  }
  return false;
}

void Weapon::OnTriggerExit(Collider& other) {
  if (!ready) return;
  Entity& leaving = other.GetEntity();
  // Only the held enemy's exit matters; OnTriggerStay can then find the next.
  if (leaving.Layer() == Enemy::kLayer && target == &leaving) target = nullptr;
}

// ---------------------------------------------------------------------------
// Aiming and firing

void Weapon::OnFrame() {
  if (!ready) return;
  Entity* held = target.Get();
  // Without a target `fire` stands still, unless alwaysFire is set.
  if (!held && !alwaysFire) return;
  // A killed enemy can still be in the scene, so the tag decides; this frame ends without a shot
  // and OnTriggerStay can choose again.
  if (held && held->CompareTag("Dead")) {
    target = nullptr;
    return;
  }
  if (autoAim && held) Aim(*held);
  // With fireRate 0.5 and steps of 0.25 every second frame fires. Time overshot is not carried
  // over, and a frame fires at most one volley.
  fire -= GetEngine().time.deltaTime;
  if (fire > 0) return;
  Volley();
}

void Weapon::Aim(Entity& aimed) {
  const Renderer* shape = aimed.GetComponentInChildren<Renderer>();
  if (!shape) throw Fault("the target \"" + aimed.Path() + "\" has no renderer to aim at");
  // The centre of the visible shape is used because an entity's position need not lie in its
  // middle.
  const Vec3 centre = shape->WorldBounds().center;
  const Vec3 now = aimed.Position();
  const Vec3 before = targetLastPos;
  targetLastPos = now;
  // Where the centre was a step ago: the bullets trail a moving target a little.
  const Vec3 aimPoint = centre + (before - now);
  const Quat desired = LookRotation(aimPoint - GetEntity().Position(), kUp);
  Entity& turning = gimbal.Require();
  // The turn is limited per step: a rotateSpeed of 90 over 0.02 s allows 1.8.
  turning.SetRotation(RotateTowards(turning.Rotation(), desired, rotateSpeed * GetEngine().time.deltaTime));
}

void Weapon::Volley() {
  fire = fireRate;
  if (barrels.empty()) throw Fault("no active \"barrel\" to fire from");
  // Barrels take turns: with two, 0, 1, 0. The bound is tested on every volley because Upgrade may
  // have left a shorter list: from index 3, a list of two restarts at 0.
  if (++barrelIndex > static_cast<int>(barrels.size()) - 1) barrelIndex = 0;
  Entity& barrel = barrels[static_cast<size_t>(barrelIndex)].Require();
  Entity& muzzle = barrel.Require("shootPoint");

  Scene& scene = GetScene();
  Random& random = GetEngine().random;
  const Vec3 forward = muzzle.Forward();
  BulletDef shot{.position = muzzle.Position(),
                 .rotation = muzzle.Rotation(),
                 .lifetime = bulletTTL,
                 .name = Bullet::NameFor(damage)};
  for (int i = 0; i < bulletAmount; ++i) {
    const float rx = random.Range(-bulletSpread, bulletSpread);
    const float rz = random.Range(-bulletSpread, bulletSpread);
    // The spread lies along the weapon's own axes, not the muzzle's; the
    // sum is left unnormalised, so a wide spread also makes bullets faster.
    const Vec3 spread = GetEntity().TransformDirection(Vec3(rx, 0, rz));
    // With bulletSpeed 20 and a spread of 0.1 along the muzzle's forward, the bullet flies at 22.
    shot.velocity = bulletSpeed * (forward + spread);
    Bullet::Launch(scene, bulletTemplate, shot);
  }

  if (shootFX) {
    // A weapon that does not aim may have no gimbal: its flash follows the muzzle.
    const Quat facing = gimbal ? gimbal->Rotation() : muzzle.Rotation();
    scene.Destroy(scene.Clone(shootFX, muzzle.Position(), facing, &GetEntity()), kShootFxSeconds);
  }
  Recoil(barrel);
  if (shootSound) {
    AudioSource& audio = thisAudio.Require();
    // A base pitch of 1 plays between 0.8 and 1.2, so repeated shots differ.
    audio.pitch = soundPitch + random.Range(-kPitchJitter, kPitchJitter);
    audio.PlayOneShot(shootSound);
  }
}

void Weapon::Recoil(Entity& barrel) {
  TweenManager& tweens = Tweens(*this);
  // The kick is relative to where the barrel stands, so one started during another would return to
  // a displaced rest position.
  if (tweens.IsTweening(&barrel)) return;
  // Two yoyo loops are one kick and one return.
  tweens.Play(EntityTween::LocalZ(barrel)
                  .To(-kRecoilDistance)
                  .Relative()
                  .Over(fireRate * kRecoilShare)
                  .Loops(2, LoopType::Yoyo));
}

}  // namespace tg
