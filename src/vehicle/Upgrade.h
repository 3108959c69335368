// Upgrade: one upgrade the checkpoint screen can offer for coins.
//
// Its key is "upgrade_" + `upgradeName`; the vehicle gives an effect to the
// names "Health", "Energy" and "Slot", any other name only ends the
// checkpoint stop. Names carry no underscore, because the screen recovers
// the name from its card's entity name by splitting at "_".
#pragma once

#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

class Upgrade {
  TG_RECORD(Upgrade)

 public:
  std::string upgradeName = "Upgrade";
  std::string info = "Info";
  int cost = 100;
  std::shared_ptr<Sprite> icon;
};

}  // namespace tg
