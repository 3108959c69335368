/*
 * Loads the item catalogue from its JSON resource and looks items up by name.
 */
#include "vehicle/ItemsList.h"

#include "platform/data/JsonResource.h"

namespace tg {

void ItemsList::Describe(TypeBuilder<ItemsList>& t) {
  t.Name("ItemsList").Field("items", &ItemsList::items).Field("upgrades", &ItemsList::upgrades);
}

// Compares case-sensitively; the result points into `items`, so it must not outlive the catalogue.
const Item* ItemsList::FindItem(const std::string& name) const {
  for (const Item& item : items)
    if (item.itemName == name) return &item;
  return nullptr;
}

std::shared_ptr<ItemsList> ItemsList::Load(Resources& resources) {
  return LoadJsonResource<ItemsList>(resources, kResourceName);
}

}  // namespace tg
