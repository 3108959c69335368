/*
 * Turns the first touch or tap into one reward. Both routes end in PickUp, which locks itself,
 * shows the optional effect and then branches on the kind. Coin and energy pay through the game's
 * shared managers, announce the gain and destroy the entity at once. Supplies hand the entity to
 * tweens that destroy it later.
 */
#include "vehicle/Pickup.h"

#include <string>

#include "flow/GameManager.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "ui/UIManager.h"
#include "vehicle/Player.h"

namespace tg {

namespace {

constexpr int kCoinAmount = 10;
// The capacity the popup announces is the capacity given.
constexpr int kEnergyAmount = 10;
// The 10 in both popup strings is literal text, so an amount and its string must be changed
// together: with kCoinAmount at 15 the popup would still say +10.
constexpr const char* kCoinText = "+10<sprite name=coin>";
constexpr const char* kEnergyText = "<color=#00F4FF>+10<sprite name=energy></color>";

constexpr float kPopupSeconds = 0.5f;
constexpr float kPopupPause = 0.5f;
constexpr int kPopupSlideUp = 1;

constexpr float kRiseHeight = 1;
constexpr float kRiseSeconds = 0.4f;
constexpr float kSpinSeconds = 0.4f;
// The longest of the three fly-out times, since the end of the shrink destroys the crate; below
// 0.4 it would cut the rise and spin short.
constexpr float kShrinkSeconds = 0.5f;

// The HUD icon a collected kind flies its effect toward, or nullptr for kinds without one.
Entity* IconFor(PickupType type) {
  UIManager& ui = UIManager::instance.Require();
  switch (type) {
    case PickupType::energy:
      // The energy bar is the fill; its icon sits beside it under the same parent.
      if (Entity* bar = ui.energyBar->GetEntity().Parent()) return &bar->Require("icon");
      throw Fault("the energy bar has no parent holding its \"icon\"");
    case PickupType::coin:
      return &ui.coins_text->Require("icon");
    default:
      return nullptr;
  }
}

}  // namespace

void Pickup::Describe(TypeBuilder<Pickup>& t) {
  t.Name("Pickup")
      .Field("pickupType", &Pickup::pickupType)
      .Field("pickupFX", &Pickup::pickupFX)
      .Field("pickupByLayers", &Pickup::pickupByLayers)
      .Field("used", &Pickup::used)
      .Message("PickUp", &Pickup::PickUp);
}

void Pickup::OnTriggerEnter(Collider& other) {
  // Trigger volumes are ignored, so a weapon's detection sphere sweeping over the pickup does not
  // collect it, even on a listed layer.
  if (other.isTrigger) return;
  if (pickupByLayers.Contains(other.GetEntity().Layer())) PickUp();
}

void Pickup::PickUp() {
  if (used) return;
  used = true;
  Entity& self = GetEntity();
  self.RequireComponent<Collider>().SetEnabled(false);
  if (pickupFX) ShowEffect();

  const Vec3 pos = self.Position();
  std::string text;
  switch (pickupType) {
    case PickupType::supplies:
      GameManager::instance->GiveSupplies();
      // Returns instead of breaking: the code after the switch would show an empty popup and
      // destroy the crate before its tweens could play.
      FlyOut();
      return;
    case PickupType::energy:
      Player::instance->GiveEnergy(kEnergyAmount);
      text = kEnergyText;
      break;
    case PickupType::coin:
      GameManager::instance->GiveCoins(kCoinAmount, pos);
      text = kCoinText;
      break;
    default:
      // Speed, and any value the data might add: collected, and left in place.
      return;
  }
  UIManager::instance->PopupText(text, pos, Vec3(0), kPopupSeconds, kPopupPause, kPopupSlideUp, "", -1, 0);
  GetScene().Destroy(self);
}

void Pickup::ShowEffect() {
  Entity& self = GetEntity();
  Entity& fx = GetScene().Clone(pickupFX, self.Position(), kIdentity);
  // Supplies and speed have no icon, so their effect keeps the identity rotation it was cloned
  // with.
  if (Entity* icon = IconFor(pickupType)) fx.LookAt(icon->Position());
}

void Pickup::FlyOut() {
  Entity& self = GetEntity();
  TweenManager& tweens = Tweens(*this);
  tweens.Play(EntityTween::WorldY(self).To(kRiseHeight).Relative().Over(kRiseSeconds).Ease(Ease::OutBack));
  tweens.Play(EntityTween::LocalRotation(self)
                  .To(Vec3(0, 360, 0))
                  .Relative()
                  .FullTurn()
                  .Over(kSpinSeconds)
                  .Ease(Ease::InCubic));
  tweens.Play(EntityTween::Scale(self)
                  .To(Vec3(0))
                  .Over(kShrinkSeconds)
                  .Ease(Ease::InBack)
                  .OnComplete([gone = Ref<Entity>(&self)] {
                    // The crate may be destroyed during the half second of shrinking, so the
                    // callback holds a Ref and checks both the entity and its scene before
                    // destroying it.
                    if (Entity* e = gone.Get(); e && e->GetScene()) e->GetScene()->Destroy(*e);
                  }));
}

}  // namespace tg
