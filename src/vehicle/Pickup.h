// Pickup: a collectible of a level (coins, energy, supply crates, and a
// speed kind without effect), placed under the level's child "pickups".
//
// The vehicle collects it by touch: a solid collider on a layer of
// `pickupByLayers` entering the pickup's trigger volume. The player collects
// it by tapping it: the vehicle sends "PickUp" to a pickup on layer 9 under
// the finger. Either way it pays once: the first collection sets `used` and
// switches the collider off, and every later one does nothing.
//
// What a collection does, by `pickupType`:
//   coin      10 coins flown from here to the coin counter, popup "+10"
//   energy    energy capacity + 10, popup "+10" in the energy colour
//   supplies  one supply; the crate rises, spins and shrinks away in 0.5 s
//   speed     nothing: it stays where it is, used and without collider
// Coin and energy pickups are destroyed at once. `pickupFX`, when set, is
// cloned at the pickup and turned toward the HUD icon of what was gained;
// its template ends itself. Supply pickups are named with
// "pickup-supplies" so that the game manager can count them.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"
#include "platform/scene/TypeInfo.h"
#include "vehicle/PickupType.h"

namespace tg {

class Pickup : public Component {
  TG_COMPONENT(Pickup)

 public:
  PickupType pickupType = PickupType::coin;
  // Optional effect at the place of collection.
  Template pickupFX;
  // Layers of the solid colliders that collect by touch.
  LayerMask pickupByLayers;
  // Set at the first collection.
  bool used = false;

  void OnTriggerEnter(Collider& other) override;

  // Collects the pickup: by touch, or the "PickUp" message of a tap.
  void PickUp();

 private:
  void ShowEffect();
  // The fly-out of a supply crate; the crate is destroyed when it has shrunk.
  void FlyOut();
};

}  // namespace tg
