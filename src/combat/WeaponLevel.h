// WeaponLevel: the firing values of one level of a weapon. A weapon holds
// one per level, in order, in its `levels` table and copies the entry of
// its current level whenever an upgrade or a booster changes the level.
#pragma once

#include "platform/scene/TypeInfo.h"

namespace tg {

class WeaponLevel {
  TG_RECORD(WeaponLevel)

 public:
  // Seconds between two volleys.
  float fireRate = 1;
  // Bullets per volley.
  int bulletAmount = 1;
  // Half-width of the random sideways spread of each bullet.
  float bulletSpread = 0.01f;
};

}  // namespace tg
