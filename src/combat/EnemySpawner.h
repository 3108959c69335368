// EnemySpawner: a volume of a level that releases enemies as the vehicle
// approaches. GameManager calls Init on every active spawner right after it
// has placed the current level.
#pragma once

#include "platform/scene/Component.h"

namespace tg {

class EnemySpawner : public Component {
  TG_COMPONENT(EnemySpawner)

 public:
  void Init();
};

}  // namespace tg
