// Slot building: the pointer in play, grabbing an item from the inventory,
// installing it on a slot within the energy capacity, the item menu's
// upgrade and sell buttons, and the upgrades bought at checkpoints.
#include "camera/CameraController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"
#include "ui/UIManager.h"
#include "vehicle/Player.h"

namespace tg {

namespace {

constexpr const char* kNoEnergyText = "<color=#FF6B5E>NO</color> <color=#00F4FF>ENERGY</color>";
// Inventory entries are named "item_" + the item's name.
constexpr size_t kItemPrefixLength = 5;
// The dragged item floats this far in front of the camera.
constexpr float kDragDepth = 5;
constexpr float kDragTimeScale = 0.3f;

Camera& MainCamera(Scene& scene) {
  Camera* camera = Camera::Main(scene);
  if (!camera) throw Fault("the scene has no main camera");
  return *camera;
}

// The point where an effect sits above a slot: as high over its centre as
// the slot is tall.
Vec3 AboveSlot(const Entity& slot) {
  Vec3 p = slot.Position();
  p.y += slot.LocalScale().y;
  return p;
}

}  // namespace

// ---------------------------------------------------------------------------
// The pointer in play

Entity* Player::PointerHit(Vec2 pointer, LayerMask mask) const {
  const Ray ray = MainCamera(GetScene()).ScreenPointToRay(Vec3(pointer, 0));
  PhysicsSystem& physics = GetScene().System<PhysicsSystem>();
  // The finger aims at what is shown now, not at where the last physics tick left it.
  physics.SyncTransforms();
  RayHit hit;
  if (!physics.World().Raycast(ray.origin, ray.direction, hit, kUnlimited, mask.value, QueryTriggers::Include))
    return nullptr;
  Collider* collider = physics.ColliderOf(hit.collider);
  return collider ? &collider->GetEntity() : nullptr;
}

Entity* Player::InstalledAt(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(installedItems.size())) return nullptr;
  return installedItems[static_cast<size_t>(slot)].Get();
}

void Player::OnPress(Vec2 pointer) {
  UIManager::instance->HideHelp();
  if (Entity* slot = PointerHit(pointer, slotLayers)) {
    activeSlotIndex = slot->SiblingIndex();
    if (InstalledAt(activeSlotIndex)) {
      ShowSlotIndicator(*slot);
      UIManager::instance->ToggleItemMenu(true, slot->Position());
    }
  }
  // Cast whatever the slot ray found: one press may open the menu and collect a pickup.
  Entity* pickup = PointerHit(pointer, pickupLayers);
  if (pickup && pickup->Layer() == kPickupLayer) pickup->SendMessage("PickUp", {}, true);
}

void Player::OnHold(Vec2 pointer) {
  if (!isDragging) return;
  if (Entity* item = draggedItem.Get())
    item->SetPosition(MainCamera(GetScene()).ScreenToWorldPoint(Vec3(pointer, kDragDepth)));
  Entity* hit = PointerHit(pointer, slotLayers);
  if (!hit) {
    currentSlot = nullptr;
    return;
  }
  if (hit->Layer() != kSlotLayer || currentSlot == hit) return;
  currentSlot = hit;
  Material& material = SlotMaterial(*hit);
  // A slot that flashed moments ago takes the item silently.
  if (Tweens(*this).IsTweening(static_cast<const Object*>(&material))) return;
  FlashSlot(material);
  ShowSlotIndicator(*hit);
  if (Entity* item = draggedItem.Get()) item->SetRotation(hit->Rotation());
  PlaySound(activeSlotSound);
}

void Player::OnRelease() {
  if (Entity* e = UIManager::instance->GetObjectUnderCursor()) {
    if (e->Name() == "upgrade_btn") {
      if (Entity* item = InstalledAt(activeSlotIndex)) item->SendMessage("Upgrade", 1);
    } else if (e->Name() == "sell_btn") {
      if (Entity* item = InstalledAt(activeSlotIndex)) SellItem(*item);
    }
  }
  // After a drag, a menu or a plain tap alike.
  UIManager::instance->ToggleItemMenu(false, Vec3(0));
  ReleaseItem();
  CameraController::instance->ChangePreset(0);
  SetTimeScale(1);
}

// ---------------------------------------------------------------------------
// Slot feedback

Material& Player::SlotMaterial(Entity& slot) {
  Material* material = slot.RequireComponent<Renderer>().material();
  if (!material) throw Fault("slot \"" + slot.Path() + "\" has no material");
  return *material;
}

void Player::FlashSlot(Material& material) {
  // 0.5 s of real time whatever the time scale of the drag.
  const float seconds = 0.5f * GetEngine().time.timeScale;
  Material* m = &material;
  Tweens(*this).Play(Tween::Value<Color>([m] { return m->color(); }, [m](Color c) { m->SetColor(c); })
                         .From(Color(1, 1, 1, 1))
                         .Over(seconds)
                         .Target(material));
}

void Player::ShowSlotIndicator(Entity& slot) {
  Entity& indicator = activeSlotIndicator.Require();
  indicator.SetActive(true);
  indicator.SetPosition(slot.Position() + Vec3(0, 0.5f, 0));
  Entity& pillar = indicator.Require("pillar");
  pillar.SetLocalScale(Vec3(0));
  // The pillar shows at three times its size and shrinks away; then the indicator hides.
  Tweens(*this).Play(EntityTween::Scale(pillar)
                         .From(Vec3(3))
                         .Over(0.7f * GetEngine().time.timeScale)
                         .Ease(Ease::OutSine)
                         .OnComplete([shown = Ref<Entity>(&indicator)] {
                           if (Entity* e = shown.Get()) e->SetActive(false);
                         }));
}

// ---------------------------------------------------------------------------
// Grab, release, install

const Item* Player::GetItem(const Entity* item) const {
  if (!item || !itemsList) return nullptr;
  return itemsList->FindItem(item->Name());
}

void Player::GrabItem(const std::string& itemName) {
  const std::string name = itemName.size() > kItemPrefixLength ? itemName.substr(kItemPrefixLength) : "";
  isDragging = true;
  SetTimeScale(kDragTimeScale);
  CameraController::instance->ChangePreset("Close");
  // Every match is cloned: a duplicated name leaves a stray clone behind.
  for (const Item& item : Catalogue().items) {
    if (item.itemName != name) continue;
    selectedItem = &item;
    Entity& clone = GetScene().Clone(item.template_, Vec3(0), kIdentity);
    clone.SetName(item.itemName);
    draggedItem = &clone;
    const Item* entry = GetItem(&clone);
    UIManager::instance->UpdateEnergyNeeded((energyUsed + static_cast<float>(entry->energy)) / energy);
    UIManager::instance->ShowItemInfo(*selectedItem);
  }
}

void Player::ReleaseItem() {
  isDragging = false;
  UIManager::instance->UpdateEnergyNeeded(0);
  Entity* item = draggedItem.Get();
  if (!item) return;
  if (currentSlot) {
    InstallItem();
    return;
  }
  GetScene().Destroy(*item);
  draggedItem = nullptr;
  UIManager::instance->HideItemInfo();
}

void Player::InstallItem() {
  Entity& slot = currentSlot.Require();
  Entity& item = draggedItem.Require();
  if (!selectedItem) throw Fault("no item was grabbed");
  const Item& chosen = *selectedItem;
  const size_t index = static_cast<size_t>(slot.SiblingIndex());
  Entity* old = InstalledAt(static_cast<int>(index));
  const Item* oldEntry = GetItem(old);
  const float refund = oldEntry ? static_cast<float>(oldEntry->energy) : 0.0f;

  // Reaching the capacity exactly is allowed.
  if (energyUsed - refund + static_cast<float>(chosen.energy) > energy) {
    PlaySound(errorSound);
    UIManager::instance->PopupText(kNoEnergyText, Vec3(0), Vec3(0), 0.5f, 0.5f, 0, "", -1, 0);
    GetScene().Destroy(item);
  } else {
    if (oldEntry) {
      // Replaced directly: no "Remove", no onItemRemoved.
      UpdateEnergy(-refund);
      GetScene().Destroy(*old);
    }
    item.SetParent(&weaponsContainer.Require(), true);
    item.SetLocalPosition(slot.LocalPosition());
    const int layer = GetEntity().Layer();
    item.Walk(false, [layer](Entity& node) {
      node.SetLayer(layer);
      return true;
    });
    GetScene().Destroy(GetScene().Clone(installFX, AboveSlot(slot), kIdentity, &GetEntity()), 3);
    PlaySound(chosen.equipSound);
    item.SendMessage("Init");
    installedItems.at(index) = &item;
    UpdateEnergy(static_cast<float>(chosen.energy));
    UIManager::instance->UpdateEnergyUI();
    onItemEquiped.Raise();
  }
  draggedItem = nullptr;
  currentSlot = nullptr;
  activeSlotIndicator->SetActive(false);
  UIManager::instance->HideItemInfo();
}

void Player::SellItem(Entity& item) {
  Entity& slot = slots->RequireChild(static_cast<size_t>(activeSlotIndex));
  const Item* entry = GetItem(&item);
  if (!entry) throw Fault("no catalogue item is named \"" + item.Name() + "\"");
  UpdateEnergy(-static_cast<float>(entry->energy));
  GetScene().Destroy(GetScene().Clone(removeFX, AboveSlot(slot), kIdentity, &slot), 3);
  // The item takes itself off; its entry then counts as empty.
  item.SendMessage("Remove", {}, true);
  onItemRemoved.Raise();
}

// ---------------------------------------------------------------------------
// Upgrades

void Player::Upgrade(const std::string& upgradeName) {
  if (upgradeName == "upgrade_Health") {
    if (currentHealth < health) {
      ++currentHealth;
    } else {
      ++health;
      currentHealth = health;
    }
    UIManager::instance->UpdateHealthUI();
  } else if (upgradeName == "upgrade_Energy") {
    GiveEnergy(25);
  } else if (upgradeName == "upgrade_Slot") {
    ShowNextSlot();
  }
  CheckpointExit();
}

void Player::ShowNextSlot() {
  for (Entity* slot : slots->Children()) {
    if (slot->ActiveSelf()) continue;
    slot->SetActive(true);
    Tweens(*this).Play(EntityTween::Scale(*slot).From(Vec3(0)).Over(0.3f).Ease(Ease::OutBack));
    return;
  }
}

}  // namespace tg
