// Booster: an installable item that raises the level of the weapons next to it.
//
// Inert while it lies in the inventory or is dragged. When the vehicle
// installs it and sends "Init", its model pops in, its placement hint "dir"
// hides, and from then on every weapon whose collider comes to overlap the
// booster's trigger volume (a weapon's detection sphere counts) on the
// booster's own physics layer connects: it gets Upgrade(+1) and a clone of
// `boostFX` at its place. Selling the booster ("Remove") lowers by one each
// weapon it actually raised and still holds, tints its touching slots back to
// `slotColor` and destroys the booster with its effects.
//
// Two rules keep the player's bought levels safe: a weapon already at its
// top level connects without rising and is not lowered at the sale, and a
// weapon that leaves the volume keeps its level and is forgotten. A booster
// destroyed any other way (replaced on its slot, or with the vehicle) lowers
// nothing and leaves the tint.
//
// Boosters whose name contains "Upgrade" also light up their neighbours: each
// arrow under the child "fx" looks one unit down its own -up direction for a
// node named "slot" on the physics layer "Items"; an arrow that finds one
// stays shown and tints that slot cyan, the others hide.
//
// The template provides a trigger volume on the booster's entity and its own
// kinematic body (colliders of one body never report to each other, and the
// vehicle's body carries every item), direct children "model" and "dir" and,
// for the "Upgrade" kind, "fx" with the arrows as direct children.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tg {

class Material;
class Weapon;

class Booster : public Component {
  TG_COMPONENT(Booster)

 public:
  // The weapons connected now: those that entered the volume since the
  // install and have not left it.
  std::vector<Ref<Weapon>> connectedWeapons;
  // Placed on every weapon that connects; stays until the booster goes.
  Template boostFX;
  // Set by Init; before it the trigger volume is ignored.
  bool ready = false;
  // The slots the arrows found at the install, tinted while installed.
  std::vector<Ref<Entity>> touchingSlots;
  // The colour the touching slots get back at the sale.
  Color slotColor{1, 1, 1, 1};

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // The "Init" message of the vehicle, right after the install.
  void Init();
  // The "Remove" message of the item menu's sell button.
  void Remove();

 private:
  // The weapon on `other`'s entity when it may connect or disconnect now, or nullptr.
  Weapon* WeaponOf(const Collider& other) const;
  void FindTouchingSlots();
  void TintSlot(Entity& slot, Color color);
  static Material& SlotMaterial(Entity& slot);

  // The connected weapons this booster actually raised by one: the ones it
  // lowers again at the sale.
  std::vector<Ref<Weapon>> raisedWeapons;
};

}  // namespace tg
