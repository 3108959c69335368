// The combat tests' world: a small "Main" scene built in code with the
// managers (GameManager, UIManager with a health bar, CameraController,
// EnemyManager, AnalyticsManager), a vehicle (kinematic capsule on layer 8
// with a spline follower, a row of slots and "weapons"), a main camera
// looking at the slots, and a level container whose levels hold "enemies",
// "pickups" and a straight track along +z. Engine: the game's type table,
// physics, headless audio, input, the store in a scratch directory and the
// outside-service stand-ins.
//
// Templates made in code: an enemy ("Zombie": Enemy, box collider on layer
// 10, a "model" child with an animator and a box renderer, three loose
// "pieces"), a bullet (dynamic sphere on layer 11), a weapon ("Gun": a
// "model" with one child per level, each with a "gimbal" holding barrels
// with their "shootPoint"), effect templates and a reward.
//
//   CombatWorld world({.levelContent = [](CombatWorld& w, Entity& level) {
//     w.AddSpawner(level, {.spawnAmount = 3, .spawnOnStart = true});
//   }});
//   // constructed after the first frame: the level is loaded, state Loaded
//   world.StartLevel();                 // Ready, vehicle armed
//   Enemy& e = world.SpawnEnemy(world.VehicleNode().Position() + Vec3(5, 0, 0));
//
// Every test runs frames of 1/60 s unless it says otherwise.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "camera/CameraController.h"
#include "combat/Enemy.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyShooter.h"
#include "combat/EnemySpawner.h"
#include "combat/Weapon.h"
#include "flow/AnalyticsManager.h"
#include "flow/GameManager.h"
#include "game/GameTypes.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/InstallAudio.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/InstallPhysics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/WorldLabel.h"
#include "platform/scene/Engine.h"
#include "platform/scene/JsonDump.h"
#include "platform/services/ServiceStandIns.h"
#include "platform/spline/SplineFollower.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Label.h"
#include "support/GameTestEngine.h"
#include "support/Near.h"
#include "ui/UIManager.h"
#include "vehicle/ItemsList.h"
#include "vehicle/Player.h"

namespace tg::combat_testing {

using testing_support::Near;

inline constexpr int kVehicleLayer = 8;
inline constexpr int kEnemyLayer = 10;
inline constexpr int kBulletLayer = 11;
inline constexpr int kSlotLayer = 14;
inline constexpr float kFrame = 1.0f / 60;

struct SpawnerDef {
  Vec3 position{0, 0, 10};
  int spawnAmount = 3;
  float spawnRadius = 2;
  bool spawnOnStart = false;
  Vec3 volume{4, 4, 4};  // size of its trigger box
  bool reward = true;    // one reward template in spawnOnCleared
};

class CombatWorld;

struct CombatWorldDef {
  int health = 5;
  float vehicleSpeed = 0;
  float invincibilityDuration = 3;
  // Adds placed enemies and spawners to each level template.
  std::function<void(CombatWorld&, Entity& level)> levelContent;
};

class CombatWorld : public testing_support::GameTestEngine {
 public:
  static constexpr float kSlotSpacing = 1.2f;
  static constexpr int kSlots = 3;
  static constexpr int kWeaponLevels = 3;

  explicit CombatWorld(CombatWorldDef def = {}) : def_(std::move(def)) {
    InstallHeadlessGame();
    MakeTemplates();
    engine.SetSceneFactory([this](Engine& e, const std::string& name) { return BuildScene(e, name); });
    engine.LoadSceneNow("Main");
    // The first frame's started steps load the level: state Loaded.
    Frames(1);
  }

  // --- reaching things
  GameManager& Game() const { return GameManager::instance.Require(); }
  EnemyManager& Roster() const { return EnemyManager::instance.Require(); }
  Player& Vehicle() const { return Player::instance.Require(); }
  Entity& VehicleNode() const { return Vehicle().GetEntity(); }
  Entity& Level() const { return Game().GetCurrentLevel().Require(); }
  Entity& EnemiesNode() const { return Level().Require("enemies"); }
  Entity& Slot(int i) const { return VehicleNode().Require("slots").RequireChild(static_cast<size_t>(i)); }
  // Entities at the top of the scene whose name starts with `prefix`.
  std::vector<Entity*> TopLevel(const std::string& prefix) const {
    std::vector<Entity*> out;
    for (Entity* e : CurrentScene().Roots())
      if (e->Name().rfind(prefix, 0) == 0 && !e->IsDestroying()) out.push_back(e);
    return out;
  }
  std::vector<Entity*> Bullets() const { return TopLevel("bullet"); }
  // The HUD's killed/total counter.
  std::string EnemiesText() const { return UIManager::instance->enemies_text->text; }

  // --- time
  // Loaded -> Ready with the vehicle armed (the level-start routine's two frames).
  void StartLevel() {
    Game().LevelStart();
    Frames(3);
  }

  // --- enemies
  // A clone of the enemy template under the level's "enemies", listed with the roster.
  Enemy& SpawnEnemy(Vec3 position, Quat rotation = kIdentity) {
    Entity& e = CurrentScene().Clone(enemyTemplate, position, rotation, &EnemiesNode());
    Enemy& enemy = *e.GetComponent<Enemy>();
    Roster().AddEnemy(enemy);
    return enemy;
  }
  // An enemy that also shoots: a detection sphere, a "muzzle" one unit up
  // and one ahead, and the range marker "body/area". It stands still
  // (moveSpeed 0) so that the roster only turns it.
  EnemyShooter& SpawnShooter(Vec3 position, Quat rotation = kIdentity,
                             const std::function<void(EnemyShooter&)>& tune = {}) {
    Enemy& enemy = SpawnEnemy(position, rotation);
    enemy.moveSpeed = 0;
    Entity& e = enemy.GetEntity();
    e.AddComponent<SphereCollider>().isTrigger = true;
    Entity& muzzle = e.CreateChild("muzzle");
    muzzle.SetLocalPosition(Vec3(0, 1, 1));
    e.CreateChild("body").CreateChild("area");
    EnemyShooter& shooter = e.AddComponent<EnemyShooter>();
    shooter.shootPoint = &muzzle;
    shooter.shootFX = enemyShotFX;
    shooter.bulletTemplate = bulletTemplate;
    if (tune) tune(shooter);
    return shooter;
  }
  // A placed enemy of a level template (registered by the roster when it starts).
  Entity& PlaceEnemy(Entity& level, Vec3 position) {
    return level.GetScene()->Clone(enemyTemplate, position, kIdentity, &level.Require("enemies"));
  }
  EnemySpawner& AddSpawner(Entity& level, const SpawnerDef& d) {
    Entity& node = level.CreateChild("spawner");
    node.SetLocalPosition(d.position);
    node.CreateChild("area");
    node.CreateChild("text");
    auto& box = node.AddComponent<BoxCollider>();
    box.size = d.volume;
    box.isTrigger = true;
    EnemySpawner& s = node.AddComponent<EnemySpawner>();
    s.enemyTemplate = enemyTemplate;
    s.spawnAmount = d.spawnAmount;
    s.spawnRadius = d.spawnRadius;
    s.spawnOnStart = d.spawnOnStart;
    if (d.reward) s.spawnOnCleared = {rewardTemplate};
    return s;
  }
  EnemySpawner& Spawner(size_t i = 0) const {
    std::vector<EnemySpawner*> all = Level().GetComponentsInChildren<EnemySpawner>();
    return *all.at(i);
  }

  // --- weapons
  // A weapon clone at the top of the scene, installed ("Init") unless said otherwise.
  Weapon& MakeWeapon(Vec3 position, Quat rotation = kIdentity, bool install = true,
                     const std::function<void(Weapon&)>& tune = {}) {
    Entity& e = CurrentScene().Clone(weaponTemplate, position, rotation);
    Weapon& w = *e.GetComponent<Weapon>();
    if (tune) tune(w);
    if (install) e.SendMessage("Init");
    return w;
  }
  // The muzzles of the shown model of a weapon, in hierarchy order.
  static std::vector<Entity*> Muzzles(const Weapon& w) {
    std::vector<Entity*> out;
    w.GetEntity().Walk(false, [&](const Entity& e) {
      if (e.Name() == "shootPoint") out.push_back(const_cast<Entity*>(&e));
      return true;
    });
    return out;
  }

  // --- the pointer, one frame per event
  // Grabs `item` from the inventory, holds it over slot `slot` and lets go there.
  void Drag(const std::string& item, int slot) {
    Vehicle().GrabItem("item_" + item);
    Press(Vec2(5, 5));
    MoveTo(ScreenPoint(Slot(slot)));
    Release();
  }

  // --- what happened
  // A component's fields as the state dump shows them (private ones included).
  template <class C>
  static Json State(const C& c) {
    return DumpFields(TypeOf<C>(), &c);
  }

  Template enemyTemplate, bulletTemplate, weaponTemplate, rewardTemplate;
  Template hitFX, deathFX, shootFX, upgradeFX, downgradeFX, enemyShotFX, floatingText;
  std::shared_ptr<AudioClip> shootSound, upgradeSound, downgradeSound, deathSound;
  std::shared_ptr<Material> deathMaterial;

 private:
  static std::shared_ptr<Mesh> Box() { return MeshPrimitives::Shared(PrimitiveType::Box); }

  static std::shared_ptr<AnimatorController> EnemyStates() {
    auto c = std::make_shared<AnimatorController>();
    c->defaultState = "idle";
    for (const char* name : {"idle", "walk-zombie", "attack-melee-twohand", "death1", "death2", "death3"}) {
      AnimationClip clip;
      clip.name = name;
      clip.length = 1;
      c->states.push_back(clip);
    }
    return c;
  }

  void MakeTemplates() {
    hitFX = MakeTemplate("hitFX");
    deathFX = MakeTemplate("deathFX");
    shootFX = MakeTemplate("shootFX");
    upgradeFX = MakeTemplate("upgradeFX");
    downgradeFX = MakeTemplate("downgradeFX");
    enemyShotFX = MakeTemplate("enemyShotFX");
    rewardTemplate = MakeTemplate("reward");
    floatingText = MakeTemplate("floating text");
    floatingText.root->AddComponent<WorldLabel>();
    shootSound = Clip("shoot");
    upgradeSound = Clip("upgrade");
    downgradeSound = Clip("downgrade");
    deathSound = Clip("enemyDeath");
    deathMaterial = std::make_shared<Material>("dead");

    bulletTemplate = MakeTemplate("Bullet");
    Entity& bullet = *bulletTemplate.root;
    bullet.SetLayer(kBulletLayer);
    bullet.AddComponent<Rigidbody>().useGravity = false;
    bullet.AddComponent<SphereCollider>().radius = 0.1f;

    MakeEnemyTemplate();
    MakeWeaponTemplate();
  }

  void MakeEnemyTemplate() {
    enemyTemplate = MakeTemplate("Zombie");
    Entity& root = *enemyTemplate.root;
    root.SetLayer(kEnemyLayer);
    auto& box = root.AddComponent<BoxCollider>();
    box.size = Vec3(1, 2, 1);
    box.center = Vec3(0, 1, 0);
    Entity& model = root.CreateChild("model");
    auto& animator = model.AddComponent<Animator>();
    animator.controller = EnemyStates();
    model.AddComponent<MeshFilter>().sharedMesh = Box();
    model.AddComponent<MeshRenderer>().SetMaterial(std::make_shared<Material>("skin"));
    Entity& pieces = root.CreateChild("pieces");
    for (int i = 0; i < 3; ++i) {
      Entity& piece = pieces.CreateChild("piece " + std::to_string(i));
      piece.SetLocalPosition(Vec3(0.3f * (i - 1), 1.5f, 0));
      piece.AddComponent<SphereCollider>().radius = 0.1f;
    }
    Enemy& enemy = root.AddComponent<Enemy>();
    enemy.damagedByLayers = LayerMask::Of({kBulletLayer, kVehicleLayer});
    enemy.damage = 1;
    enemy.coins = 3;
    enemy.anim = &animator;
    enemy.deathMaterial = deathMaterial;
    enemy.piecesOnDeath = &pieces;
    enemy.hitFX = hitFX;
    enemy.deathFX = deathFX;
    enemy.deathSound = deathSound;
    enemy.col = &box;
  }

  void MakeWeaponTemplate() {
    weaponTemplate = MakeTemplate("Gun");
    Entity& root = *weaponTemplate.root;
    Weapon& w = root.AddComponent<Weapon>();
    w.shootFX = shootFX;
    w.upgradeFX = upgradeFX;
    w.downgradeFX = downgradeFX;
    w.shootSound = shootSound;
    w.upgradeSound = upgradeSound;
    w.downgradeSound = downgradeSound;
    w.bulletTemplate = bulletTemplate;
    w.bulletSpread = 0;
    w.fireRate = 0.5f;
    for (int i = 0; i < kWeaponLevels; ++i)
      w.levels.push_back(WeaponLevel{.fireRate = 0.4f - 0.1f * i, .bulletAmount = i + 1, .bulletSpread = 0.1f * i});
    root.AddComponent<AudioSource>();
    auto& sphere = root.AddComponent<SphereCollider>();
    sphere.isTrigger = true;
    // A body of its own, so that it meets the enemies' static colliders
    // when it stands alone in the scene.
    root.AddComponent<Rigidbody>().isKinematic = true;
    root.CreateChild("dir indicator");
    Entity& model = root.CreateChild("model");
    // Level i shows model i with i + 1 barrels side by side.
    for (int i = 0; i < kWeaponLevels; ++i) {
      Entity& shown = model.CreateChild("level " + std::to_string(i));
      shown.SetActive(i == 0);
      Entity& gimbal = shown.CreateChild("gimbal");
      for (int b = 0; b <= i + 1; ++b) {
        Entity& barrel = gimbal.CreateChild("barrel");
        barrel.SetLocalPosition(Vec3(0.2f * b, 0, 0));
        barrel.CreateChild("shootPoint").SetLocalPosition(Vec3(0, 0, 0.5f));
      }
    }
  }

  std::unique_ptr<Scene> BuildScene(Engine& e, const std::string& name) {
    if (name != "Main") return nullptr;
    auto scene = std::make_unique<Scene>(e, name);
    Scene& s = *scene;
    // As the shipped settings have it: bullets meet neither each other nor the vehicle.
    PhysicsWorld& physics = s.System<PhysicsSystem>().World();
    physics.SetLayersInteract(kBulletLayer, kBulletLayer, false);
    physics.SetLayersInteract(kBulletLayer, kVehicleLayer, false);
    physics.SetLayersInteract(kBulletLayer, kSlotLayer, false);
    s.CreateEntity("GameManager").AddComponent<GameManager>();
    BuildVehicle(s);
    BuildCanvas(s);
    testing_support::AddRigRosterAndCamera(s);

    testing_support::AddLevels(s, 2, 200, [this](Entity& level) {
      level.CreateChild("enemies");
      if (def_.levelContent) def_.levelContent(*this, level);
    });
    return scene;
  }

  // Built inactive and switched on at the end, so the vehicle is created
  // with its authored values, as the loader does.
  void BuildVehicle(Scene& s) {
    Entity& indicator = s.CreateEntity("indicator");
    indicator.CreateChild("pillar");

    auto catalogue = std::make_shared<ItemsList>();
    Item gun;
    gun.itemName = "Gun";
    gun.energy = 20;
    gun.template_ = weaponTemplate;
    catalogue->items.push_back(gun);
    engine.resources.Add<ItemsList>(ItemsList::kResourceName, catalogue);

    Entity& vehicle = s.CreateEntity("Player");
    vehicle.SetActive(false);
    vehicle.SetLayer(kVehicleLayer);
    Player& player = vehicle.AddComponent<Player>();
    player.moveSpeed = def_.vehicleSpeed;
    player.health = def_.health;
    player.invincibilityDuration = def_.invincibilityDuration;
    player.slotLayers = LayerMask::Of({kSlotLayer});
    player.hitFX = hitFX;
    player.deathFX = deathFX;
    player.installFX = hitFX;
    player.removeFX = hitFX;
    player.activeSlotIndicator = &indicator;
    testing_support::AddVehicleBody(vehicle);
    Entity& slots = vehicle.CreateChild("slots");
    slots.SetLocalPosition(Vec3(0, 1, 0));
    for (int i = 0; i < kSlots; ++i) {
      Entity& slot = slots.CreateChild("slot " + std::to_string(i));
      slot.SetLayer(kSlotLayer);
      slot.SetLocalPosition(Vec3((i - (kSlots - 1) / 2.0f) * kSlotSpacing, 0, 0));
      slot.SetLocalScale(Vec3(0.8f, 0.4f, 0.8f));
      auto& box = slot.AddComponent<BoxCollider>();
      box.isTrigger = true;
      slot.AddComponent<MeshRenderer>().SetMaterial(std::make_shared<Material>("slot"));
    }
    vehicle.CreateChild("weapons").SetLocalPosition(Vec3(0, 1, 0));
    vehicle.SetActive(true);
  }

  void BuildCanvas(Scene& s) {
    UIManager& ui = testing_support::AddHud(s, def_.health);
    Entity& canvas = ui.GetEntity();
    ui.enemies_text = &canvas.CreateChild("enemies_text").AddComponent<Label>();
    ui.ui_popup_text3D = floatingText;
  }

  CombatWorldDef def_;
};

}  // namespace tg::combat_testing
