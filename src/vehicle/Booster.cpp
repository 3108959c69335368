#include "vehicle/Booster.h"

#include <algorithm>

#include "combat/Weapon.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

namespace tg {

namespace {

constexpr float kPopInSeconds = 0.5f;
constexpr float kTintSeconds = 0.5f;
// An arrow points at a neighbouring slot no farther than this.
constexpr float kArrowReach = 1;
constexpr Color kTouchingSlotColor{0, 1, 1, 1};

bool Holds(const std::vector<Ref<Weapon>>& list, const Weapon* w) {
  return std::any_of(list.begin(), list.end(), [w](const Ref<Weapon>& r) { return r.Get() == w; });
}

void Drop(std::vector<Ref<Weapon>>& list, const Weapon* w) {
  std::erase_if(list, [w](const Ref<Weapon>& r) { return r.Get() == w; });
}

}  // namespace

void Booster::Describe(TypeBuilder<Booster>& t) {
  t.Name("Booster")
      .Field("connectedWeapons", &Booster::connectedWeapons)
      .Field("boostFX", &Booster::boostFX)
      .Field("ready", &Booster::ready)
      .Field("touchingSlots", &Booster::touchingSlots)
      .Field("slotColor", &Booster::slotColor)
      .State("raisedWeapons", &Booster::raisedWeapons)
      .Message("Init", &Booster::Init)
      .Message("Remove", &Booster::Remove);
}

// ---------------------------------------------------------------------------
// Install and sale

void Booster::Init() {
  ready = true;
  Entity& self = GetEntity();
  Tweens(*this).Play(EntityTween::Scale(self.Require("model")).From(Vec3(0)).Over(kPopInSeconds).Ease(Ease::OutBack));
  self.Require("dir").SetActive(false);
  if (self.Name().find("Upgrade") == std::string::npos) return;
  FindTouchingSlots();
}

void Booster::FindTouchingSlots() {
  touchingSlots.clear();
  Scene& scene = GetScene();
  const int itemsLayer = Physics::NameToLayer(scene, "Items");
  if (itemsLayer < 0)
    GetEngine().LogWarning("Booster on \"" + GetEntity().Path() +
                           "\": no physics layer is named \"Items\"; its arrows find no slot");
  const LayerMask slotLayer = itemsLayer < 0 ? LayerMask{} : LayerMask::Of({itemsLayer});
  // The vehicle has moved since the last physics tick; look at the slots where they are shown.
  Physics::SyncTransforms(scene);
  for (Entity* arrow : GetEntity().Require("fx").Children()) {
    arrow->SetActive(false);
    RaycastHit hit;
    if (!Physics::Raycast(scene, arrow->Position(), -arrow->Up(), hit, kArrowReach, slotLayer)) continue;
    if (hit.entity->Name() != "slot") continue;
    touchingSlots.emplace_back(hit.entity);
    arrow->SetActive(true);
    TintSlot(*hit.entity, kTouchingSlotColor);
  }
}

void Booster::Remove() {
  for (const Ref<Entity>& slot : touchingSlots)
    if (Entity* s = slot.Get()) TintSlot(*s, slotColor);
  for (const Ref<Weapon>& raised : raisedWeapons)
    if (Weapon* w = raised.Get()) w->Upgrade(-1);
  // The boost effects are children of the booster and go with it.
  GetScene().Destroy(GetEntity());
}

Material& Booster::SlotMaterial(Entity& slot) {
  Material* material = slot.RequireComponent<Renderer>().material();
  if (!material) throw Fault("slot \"" + slot.Path() + "\" has no material");
  return *material;
}

void Booster::TintSlot(Entity& slot, Color color) {
  Material* m = &SlotMaterial(slot);
  // Keyed on the material, like the vehicle's slot flash, and independent of
  // the booster: the tint back runs on after the sold booster is gone.
  Tweens(*this).Play(Tween::Value<Color>([m] { return m->color(); }, [m](Color c) { m->SetColor(c); })
                         .To(color)
                         .Over(kTintSeconds)
                         .Target(*m));
}

// ---------------------------------------------------------------------------
// Connecting weapons

Weapon* Booster::WeaponOf(const Collider& other) const {
  if (!ready) return nullptr;
  // Installed items share the vehicle's layer; a dragged clone keeps its template's.
  const Entity& entity = other.GetEntity();
  if (entity.Layer() != GetEntity().Layer()) return nullptr;
  return entity.GetComponent<Weapon>();
}

void Booster::OnTriggerEnter(Collider& other) {
  Weapon* w = WeaponOf(other);
  if (!w || Holds(connectedWeapons, w)) return;
  connectedWeapons.emplace_back(w);
  // A weapon at its top level does not rise (it still shows its upgrade
  // effect), so it must not be lowered at the sale either.
  const int before = w->level;
  w->Upgrade(1);
  if (w->level > before) raisedWeapons.emplace_back(w);
  Entity& target = w->GetEntity();
  GetScene().Clone(boostFX, target.Position(), kIdentity, &GetEntity());
}

void Booster::OnTriggerExit(Collider& other) {
  Weapon* w = WeaponOf(other);
  if (!w) return;
  // It keeps the level it was given; this booster no longer takes it back.
  Drop(connectedWeapons, w);
  Drop(raisedWeapons, w);
}

}  // namespace tg
