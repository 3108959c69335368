// The inventory bar, the item menu and info panel, and the upgrades screen
// with its cards.
#include <algorithm>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTween.h"
#include "presentation/FlexibleGridLayout.h"
#include "ui/ListExtensions.h"
#include "ui/UIManager.h"
#include "vehicle/Player.h"

namespace tg {

namespace {

// Refers to the vehicle's own list; code that wants to reorder or shorten it has to take a copy.
// Without a list the Fault ends the guarded operation that asked.
const ItemsList& Catalogue() {
  const Player& vehicle = *Player::instance;
  if (!vehicle.itemsList) throw Fault("the vehicle has no item catalogue");
  return *vehicle.itemsList;
}

// "upgrade_Health" -> "Health": the name between the first and the second "_".
std::string UpgradeKey(const std::string& cardName) {
  // A name without "_" gives an empty key. "upgrade_Max_Health" gives just "Max", so an upgrade's
  // name must not contain an underscore if its card is to be found again.
  const size_t first = cardName.find('_');
  if (first == std::string::npos) return {};
  const size_t second = cardName.find('_', first + 1);
  return cardName.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

}  // namespace

void UIManager::SetupItemsUI() {
  Guarded("SetupItemsUI", [&] {
    const std::vector<std::string> names = LevelManager::instance->availableItems;
    for (const Item& item : Catalogue().items) {
      // A level that names no items offers the whole catalogue.
      if (!names.empty() && std::find(names.begin(), names.end(), item.itemName) == names.end()) continue;
      // Item and bar entry are added in the same pass and so share an index, which UpdateEnergyUI
      // relies on.
      availableItems.push_back(item);
      Entity& entry = GetScene().Clone(ui_inv_item, inventory_screen.Get());
      entry.Require("icon").RequireComponent<Image>().sprite = item.icon;
      entry.Require("cost/text").RequireComponent<Label>().text = std::to_string(item.energy);
      // HandlePress recognises the entry by this prefix and passes the full name on to GrabItem.
      entry.SetName("item_" + item.itemName);
    }
    // Every entry on the bar: a level that offers more items than the
    // grid's columns gets one column per entry, narrower ones.
    if (auto* grid = inventory_screen->GetComponent<FlexibleGridLayout>())
      grid->columns = std::max(grid->columns, static_cast<int>(availableItems.size()));
  });
}

void UIManager::ToggleItemMenu(bool status, Vec3 pos) {
  Guarded("ToggleItemMenu", [&] {
    Time& time = GetEngine().time;
    item_menu->SetActive(status);
    item_menu->SetPosition(pos + Vec3(0, 0.5f, 0));
    // Closing sets the time scale to 1 outright and does not bring back the value it had before
    // opening.
    if (!status) {
      time.timeScale = 1;
      return;
    }
    // The tween's length is worked out before the time scale changes below: 1 x 0.15 = 0.15 when
    // opened at normal speed, 0.3 x 0.15 = 0.045 when opened again in slow motion.
    if (!Tweens(*this).IsTweening(item_menu.Get()))
      Tweens(*this).Play(
          EntityTween::Scale(*item_menu).From(Vec3(0)).Over(time.timeScale * 0.15f).Ease(Ease::OutBack));
    time.timeScale = 0.3f;
  });
}

void UIManager::ShowItemInfo(const Item& item) {
  Guarded("ShowItemInfo", [&] {
    // Icon and text are replaced before the panel is switched on, so it does not appear with the
    // previous item's content.
    item_info->Require("icon").RequireComponent<Image>().sprite = item.icon;
    item_info->Require("text").RequireComponent<Label>().text =
        "<b><color=#FFCC00>" + item.itemName + "</color></b>\n" + item.info;
    item_info->SetActive(true);
  });
}

void UIManager::HideItemInfo() {
  Guarded("HideItemInfo", [&] { item_info->SetActive(false); });
}

void UIManager::ToggleUpgradesScreen(bool state) {
  Guarded("ToggleUpgradesScreen", [&] {
    if (state) {
      Entity& container = upgrades_screen->Require("container");
      container.SetActive(true);
      for (Entity* card : container.Children()) GetScene().Destroy(*card);
      // OnUpgradeClicked looks the card up in the catalogue later, so only this copy is cut down.
      // Shuffling and keeping the front gives different entries, where separate random draws could
      // repeat one.
      std::vector<Upgrade> offers = Catalogue().upgrades;
      ListExtensions::Shuffle(offers, GetEngine().random);
      // Three cards, or as many as the catalogue has when it has fewer.
      offers.resize(std::min<size_t>(offers.size(), 3));
      for (const Upgrade& u : offers) {
        Entity& card = GetScene().Clone(ui_upgrade, &container);
        card.Require("icon").RequireComponent<Image>().sprite = u.icon;
        card.Require("text").RequireComponent<Label>().text = u.info;
        card.Require("cost/text").RequireComponent<Label>().text = std::to_string(u.cost);
        // The name carries the choice to the click: the prefix selects the rule in HandlePress,
        // and UpgradeKey recovers the rest.
        card.SetName("upgrade_" + u.upgradeName);
      }
      // The ride is paused (time scale 0) while the screen is open.
      Tweens(*this).Play(
          EntityTween::Scale(*upgrades_screen).From(Vec3(0.5f)).Over(0.3f).Ease(Ease::OutBack).Unscaled());
    }
    // Closing leaves the cards in the container; the next opening destroys them before it adds new
    // ones.
    upgrades_screen->SetActive(state);
  });
}

void UIManager::OnUpgradeClicked(Entity& go) {
  Guarded("OnUpgradeClicked", [&] {
    const std::string key = UpgradeKey(go.Name());
    const std::vector<Upgrade>& upgrades = Catalogue().upgrades;
    auto found = std::find_if(upgrades.begin(), upgrades.end(), [&](const Upgrade& u) { return u.upgradeName == key; });
    const Upgrade upgrade = found != upgrades.end() ? *found : Upgrade();
    // Having exactly the cost is enough to buy.
    if (GameManager::instance->coins < upgrade.cost) {
      // The coin counter's pop lasts 0.3 s: one refusal's feedback at a time.
      if (Tweens(*this).IsTweening(coins_text.Get())) return;
      // Unscaled, because a tween on game time would stand still while the screen holds the time
      // scale at 0.
      Tweens(*this).Play(
          UiTween::ColorOf(go.Require("cost/text").RequireComponent<Label>()).From(Color(1, 0, 0, 1)).Over(0.3f).Unscaled());
      Tweens(*this).Play(EntityTween::Scale(*coins_text).From(Vec3(2)).Over(0.3f).Unscaled());
      thisAudio->PlayOneShot(errorSound);
      return;
    }
    GameManager::instance->GiveCoins(-upgrade.cost, Vec3(0));
    Player::instance->Upgrade(go.Name());
    ToggleUpgradesScreen(false);
    // The card sits inside the screen that has just been switched off. Under the screen's parent
    // it can still be seen, and the next opening does not destroy it with the unsold cards.
    go.SetParent(&ParentOf(*upgrades_screen), true);
    PlayPurchase(go);
  });
}

// The turn takes 0.7 s and the flight 0.5 s; the burst and the 0.3 s shrinking start when the
// flight ends, so the card is gone from view after 0.8 s. These tweens follow game time and
// advance only once the time scale is above 0 again.
void UIManager::PlayPurchase(Entity& card) {
  Ref<Entity> bought = &card;
  Ref<UIManager> self = this;
  // A turn of 360 degrees ends in the orientation it began with, so it needs FullTurn to be played
  // as a whole revolution.
  Tweens(*this).Play(
      EntityTween::LocalRotation(card).To({0, 360, 0}).FullTurn().Over(0.7f).Ease(Ease::InOutBack));
  Tweens(*this).Play(
      EntityTween::LocalPosition(card).To({0, 0, -150}).Over(0.5f).Ease(Ease::OutBack).OnComplete([bought, self] {
        // Either one may have been destroyed during the flight.
        if (!bought || !self) return;
        Scene& scene = self->GetScene();
        scene.Destroy(scene.Clone(self->upgradeFX, bought->Position(), kIdentity), 3);
        Tweens(scene).Play(EntityTween::Scale(*bought).To(Vec3(0)).Over(0.3f).Ease(Ease::InBack));
      }));
}

}  // namespace tg
