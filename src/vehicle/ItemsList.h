// ItemsList: the item catalogue, the read-only resource "Items Database"
// (data/resources/Items Database.json) listing every installable item in
// display order and every upgrade the checkpoints can offer.
//
// The vehicle loads it once, when it is created, into Player::itemsList;
// everything else reads it there (the inventory bar, the upgrade cards).
// Item names are unique by convention: lookups return the first match.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Resources.h"
#include "platform/scene/TypeInfo.h"
#include "vehicle/Item.h"
#include "vehicle/Upgrade.h"

namespace tg {

class ItemsList : public Resource {
  TG_RECORD(ItemsList)

 public:
  static constexpr const char* kResourceName = "Items Database";

  std::vector<Item> items;
  std::vector<Upgrade> upgrades;

  // The first item whose itemName is exactly `name`, or nullptr.
  const Item* FindItem(const std::string& name) const;

  // Reads the catalogue from the engine's resources; DataError when it is
  // missing or malformed.
  static std::shared_ptr<ItemsList> Load(Resources& resources);
};

}  // namespace tg
