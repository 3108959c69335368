/*
 * Maps each firing value to a field name in the type description of the record.
 */
#include "combat/WeaponLevel.h"

namespace tg {

void WeaponLevel::Describe(TypeBuilder<WeaponLevel>& t) {
  t.Name("WeaponLevel")
      .Field("fireRate", &WeaponLevel::fireRate)
      .Field("bulletAmount", &WeaponLevel::bulletAmount)
      .Field("bulletSpread", &WeaponLevel::bulletSpread);
}

}  // namespace tg
