// The vehicle tests' world: a small "Main" scene built in code with the
// managers the vehicle calls (GameManager, UIManager with a health bar of
// hearts, CameraController, EnemyManager, AnalyticsManager), a level
// container whose levels hold a straight track, "Stage/LevelInstance", a
// main camera looking at the slots, and a complete vehicle: capsule collider
// on a kinematic body on layer 8, a spline follower, an audio source,
// "body", a row of slot nodes (trigger boxes on layer 14 with a tintable
// material) and "weapons"; a slot indicator with its "pillar"; and an item
// catalogue made in code. Engine: headless audio, physics, input, the store
// in a scratch directory and the outside-service stand-ins.
//
//   VehicleWorld world({.slots = 5, .items = {{"Gun", 20}}});
//   world.StartLevel();             // Ready, vehicle armed
//   world.Drag("Gun", 2);           // grab, hold over slot 2, release
//   EXPECT_EQ(world.Vehicle().energyUsed, 20);
//
// The pointer is driven through the Input service exactly like a finger:
// events are queued before a frame and read by the vehicle's frame tick.
#pragma once

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "camera/CameraController.h"
#include "combat/EnemyManager.h"
#include "flow/AnalyticsManager.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "game/GameTypes.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/InstallAudio.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/InstallPhysics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/JsonDump.h"
#include "platform/services/ServiceStandIns.h"
#include "platform/spline/SplineFollower.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "support/GameTestEngine.h"
#include "ui/UIManager.h"
#include "vehicle/Player.h"

namespace tg::vehicle_testing {

// What an installed item heard from the vehicle.
class TestItem : public Component {
  TG_COMPONENT(TestItem)

 public:
  int inits = 0;
  int upgrades = 0;
  // Removals heard by every test item, kept outside the items: an item that
  // was taken off may be freed before a test looks.
  inline static int removals = 0;
  void Init() { ++inits; }
  void Upgrade(int level) { upgrades += level; }
  // Like a weapon or a tool: a sold item takes itself off.
  void Remove() {
    ++removals;
    GetScene().Destroy(GetEntity());
  }
};
inline void TestItem::Describe(TypeBuilder<TestItem>& t) {
  t.Name("TestItem")
      .Field("inits", &TestItem::inits)
      .Message("Init", &TestItem::Init)
      .Message("Upgrade", &TestItem::Upgrade)
      .Message("Remove", &TestItem::Remove);
}

// A tappable pickup.
class TestPickup : public Component {
  TG_COMPONENT(TestPickup)

 public:
  int pickedUp = 0;
  void PickUp() { ++pickedUp; }
};
inline void TestPickup::Describe(TypeBuilder<TestPickup>& t) {
  t.Name("TestPickup").Message("PickUp", &TestPickup::PickUp);
}

struct ItemDef {
  std::string name;
  int energy = 15;
};

struct VehicleWorldDef {
  int slots = 4;
  int playerSlots = -1;
  // Still by default, so slots stay where the camera sees them.
  float moveSpeed = 0;
  float energy = 100;
  int health = 5;
  std::vector<ItemDef> items = {{"Gun", 20}, {"Cannon", 30}, {"Laser", 31}, {"Shield", 10}, {"Spike", 11}};
  bool catalogue = true;  // false: no "Items Database" at all
  float trackLength = 100;
  LayerMask damagedByLayers = LayerMask::Of({12});
};

class VehicleWorld : public testing_support::GameTestEngine {
 public:
  static constexpr float kSlotSpacing = 1.2f;
  static constexpr Color kSlotColor{0.2f, 0.4f, 0.6f, 1};
  // More hearts than health, for the hits after a health upgrade.
  static constexpr int kHearts = 8;

  explicit VehicleWorld(VehicleWorldDef def = {}) : def_(std::move(def)) {
    // The UI of this world is only what the vehicle touches, so the UI's
    // complaints about the rest are left out of a failure's log.
    HideOnFailure("UIManager on");
    InstallHeadlessGame();
    errorSound = Clip("error");
    slotSound = Clip("slot");
    equipSound = Clip("equip");
    MakeTemplates();
    if (def_.catalogue) engine.resources.Add<ItemsList>(ItemsList::kResourceName, Catalogue());
    else engine.resources.dataDir = dir.path();  // an empty data folder, whatever data/ ships
    engine.SetSceneFactory([this](Engine& e, const std::string& name) { return BuildScene(e, name); });
    engine.LoadSceneNow("Main");
  }

  // --- reaching things
  Player& Vehicle() const { return Player::instance.Require(); }
  Entity& VehicleNode() const { return Vehicle().GetEntity(); }
  Entity& Slots() const { return VehicleNode().Require("slots"); }
  Entity& Slot(int i) const { return Slots().RequireChild(static_cast<size_t>(i)); }
  Entity& Weapons() const { return VehicleNode().Require("weapons"); }
  Entity& Indicator() const { return *CurrentScene().FindByName("indicator", true); }
  Entity& HealthBar() const { return *CurrentScene().Find("Canvas/healthBar"); }
  Entity& ItemMenu() const { return *CurrentScene().FindByName("item_menu", true); }
  Vec2 ButtonCenter(const std::string& name) const {
    return ItemMenu().Require(name).GetComponent<RectTransform>()->ScreenCenter();
  }
  // The texts of the popups the UI shows now.
  std::vector<std::string> Popups() const {
    std::vector<std::string> out;
    CurrentScene().Find("Canvas")->Walk(false, [&](const Entity& e) {
      if (e.Name() == "popup") out.push_back(e.GetComponent<Label>()->text);
      return true;
    });
    return out;
  }
  Material& SlotMaterial(int i) const { return *Slot(i).GetComponent<MeshRenderer>()->material(); }
  Entity* Installed(int i) const { return Vehicle().installedItems.at(static_cast<size_t>(i)).Get(); }
  // The vehicle as the state dump shows it (private fields included).
  Json State() const { return DumpFields(TypeOf<Player>(), &Vehicle()); }
  SplineFollower& Follower() const { return *VehicleNode().GetComponent<SplineFollower>(); }
  float TimeScale() const { return engine.time.timeScale; }
  GameManager& Game() const { return GameManager::instance.Require(); }
  Entity& LevelInstance() const { return *CurrentScene().Find("Stage/LevelInstance"); }

  // --- time
  // Loaded -> Ready with the vehicle armed (the level-start routine's two frames).
  void StartLevel() {
    Frames(1);
    Game().LevelStart();
    Frames(3);
  }

  // --- the pointer, one frame per event
  // A point of the screen where the rays meet nothing.
  Vec2 EmptySpace() const { return Vec2(5, 5); }
  // Grabs `item` from the inventory (as the UI does on a press on
  // "item_<name>"), holds it over slot `slot` and lets go there.
  void Drag(const std::string& item, int slot) {
    Vehicle().GrabItem("item_" + item);
    Press(EmptySpace());
    MoveTo(ScreenPoint(Slot(slot)));
    Release();
  }

  std::shared_ptr<AudioClip> errorSound, slotSound, equipSound;
  Template hitTemplate, deathTemplate, installTemplate, removeTemplate, popupTemplate;

 private:
  void MakeTemplates() {
    hitTemplate = MakeTemplate("hitFX");
    hitTemplate.root->SetLocalPosition(Vec3(0, 7, 0));
    deathTemplate = MakeTemplate("deathFX");
    installTemplate = MakeTemplate("installFX");
    removeTemplate = MakeTemplate("removeFX");
    popupTemplate = MakeTemplate("popup");
    popupTemplate.root->AddComponent<RectTransform>();
    popupTemplate.root->AddComponent<Label>();
  }

  std::shared_ptr<ItemsList> Catalogue() {
    auto list = std::make_shared<ItemsList>();
    for (const ItemDef& def : def_.items) {
      Template t = MakeTemplate(def.name + " template");
      t.root->AddComponent<TestItem>();
      Entity& model = t.root->CreateChild("model");
      model.CreateChild("barrel");
      Entity& hidden = t.root->CreateChild("level 2 model");
      hidden.SetActive(false);
      Item item;
      item.itemName = def.name;
      item.energy = def.energy;
      item.template_ = t;
      item.equipSound = equipSound;
      list->items.push_back(std::move(item));
    }
    for (const char* name : {"Health", "Energy", "Slot", "Magnet"}) {
      tg::Upgrade u;
      u.upgradeName = name;
      list->upgrades.push_back(u);
    }
    return list;
  }

  static Entity& Child(Entity& parent, const std::string& name) { return parent.CreateChild(name); }

  std::unique_ptr<Scene> BuildScene(Engine& e, const std::string& name) {
    if (name != "Main") return nullptr;
    auto scene = std::make_unique<Scene>(e, name);
    Scene& s = *scene;
    s.CreateEntity("GameManager").AddComponent<GameManager>();
    BuildVehicle(s);
    BuildCanvas(s);
    testing_support::AddRigRosterAndCamera(s);

    testing_support::AddLevels(s, 3, def_.trackLength, [this](Entity& level) {
      level.GetComponent<LevelManager>()->playerSlots = def_.playerSlots;
    });
    return scene;
  }

  // Built inactive and switched on at the end, so the vehicle is created
  // with its authored values, as the loader does.
  void BuildVehicle(Scene& s) {
    Entity& indicator = s.CreateEntity("indicator");
    Child(indicator, "pillar");

    Entity& vehicle = s.CreateEntity("Player");
    vehicle.SetActive(false);
    vehicle.SetLayer(Player::kVehicleLayer);
    Player& player = vehicle.AddComponent<Player>();
    player.moveSpeed = def_.moveSpeed;
    player.energy = def_.energy;
    player.health = def_.health;
    player.slotLayers = LayerMask::Of({Player::kSlotLayer, 3});
    player.pickupLayers = LayerMask::Of({Player::kPickupLayer, 3});
    player.damagedByLayers = def_.damagedByLayers;
    player.errorSound = errorSound;
    player.activeSlotSound = slotSound;
    player.hitFX = hitTemplate;
    player.deathFX = deathTemplate;
    player.installFX = installTemplate;
    player.removeFX = removeTemplate;
    player.activeSlotIndicator = &indicator;
    testing_support::AddVehicleBody(vehicle);

    Child(vehicle, "body").AddComponent<BoxCollider>().size = Vec3(1, 0.5f, 2);
    Entity& slots = Child(vehicle, "slots");
    slots.SetLocalPosition(Vec3(0, 1, 0));
    for (int i = 0; i < def_.slots; ++i) {
      Entity& slot = Child(slots, "slot " + std::to_string(i));
      slot.SetLayer(Player::kSlotLayer);
      slot.SetLocalPosition(Vec3((i - (def_.slots - 1) / 2.0f) * kSlotSpacing, 0, 0));
      slot.SetLocalEulerAngles(Vec3(0, 10.0f * i, 0));
      slot.SetLocalScale(Vec3(0.8f, 0.4f, 0.8f));
      auto& box = slot.AddComponent<BoxCollider>();
      box.size = Vec3(1);
      box.isTrigger = true;
      auto material = std::make_shared<Material>("slot");
      material->SetColor(kSlotColor);
      slot.AddComponent<MeshRenderer>().SetMaterial(material);
    }
    Child(vehicle, "weapons").SetLocalPosition(Vec3(0, 1, 0));
    vehicle.SetActive(true);
  }

  void BuildCanvas(Scene& s) {
    UIManager& ui = testing_support::AddHud(s, kHearts);
    Entity& canvas = ui.GetEntity();
    // The item menu with its two buttons, and the popup label template.
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<GraphicRaycaster>();
    Entity& menu = Child(canvas, "item_menu");
    menu.AddComponent<RectTransform>().SetSizeDelta(Vec2(300, 100));
    for (auto [name, x] : {std::pair{"upgrade_btn", -80.0f}, {"sell_btn", 80.0f}}) {
      Entity& button = Child(menu, name);
      RectTransform& rect = button.AddComponent<RectTransform>();
      rect.SetSizeDelta(Vec2(120, 80));
      rect.SetAnchoredPosition(Vec2(x, 0));
      button.AddComponent<Image>();
    }
    menu.SetActive(false);
    ui.item_menu = &menu;
    ui.ui_popup_text = popupTemplate;
  }

  VehicleWorldDef def_;
};

}  // namespace tg::vehicle_testing
