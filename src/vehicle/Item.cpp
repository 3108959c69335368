/*
 * Binds the record's eight fields to their data keys; each key equals its member's name except
 * "template", which fills `template_`.
 */
#include "vehicle/Item.h"

namespace tg {

void Item::Describe(TypeBuilder<Item>& t) {
  t.Name("Item")
      .Field("itemName", &Item::itemName)
      .Field("itemType", &Item::itemType)
      .Field("cost", &Item::cost)
      .Field("energy", &Item::energy)
      .Field("template", &Item::template_)
      .Field("icon", &Item::icon)
      .Field("equipSound", &Item::equipSound)
      .Field("info", &Item::info);
}

}  // namespace tg
