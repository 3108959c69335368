// Item: one installable thing of the item catalogue (a weapon, a booster or
// a tool), as authored in the "Items Database".
//
// The vehicle clones `template_` when the player grabs the item, names the
// clone `itemName` (which is how an installed item is recognised later),
// charges `energy` while it is installed and plays `equipSound` at install.
// The inventory bar shows `icon` and `energy`; the info panel shows `info`.
// Records are owned by the catalogue and never changed at run time.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"
#include "platform/scene/TypeInfo.h"
#include "vehicle/ItemType.h"

namespace tg {

class Item {
  TG_RECORD(Item)

 public:
  std::string itemName = "Item";
  ItemType itemType = ItemType::Weapon;
  // Price field kept with the data; the inventory shows `energy` instead.
  int cost = 10;
  int energy = 15;
  // "template" in the data; a trailing underscore because the word is taken by C++.
  Template template_;
  std::shared_ptr<Sprite> icon;
  std::shared_ptr<AudioClip> equipSound;
  std::string info;
};

}  // namespace tg
