/*
 * Ties the record's four fields to the keys under which data supplies them.
 */
#include "vehicle/Upgrade.h"

namespace tg {

void Upgrade::Describe(TypeBuilder<Upgrade>& t) {
  t.Name("Upgrade")
      .Field("upgradeName", &Upgrade::upgradeName)
      .Field("info", &Upgrade::info)
      .Field("cost", &Upgrade::cost)
      .Field("icon", &Upgrade::icon);
}

}  // namespace tg
