// LevelManager: the settings of one level, placed in every level template and
// cloned with it. LevelManager::instance always holds the settings of the
// most recently activated level clone.
//
// The vehicle reads `playerSlots` and the UI reads `availableItems` once,
// when each of them is started; the level itself switches on its optional
// `set` node and gives the main camera its sky colour when started.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tg {

class LevelManager : public Component {
  TG_COMPONENT(LevelManager)

 public:
  inline static Ref<LevelManager> instance;

  // A node of the level activated when the level starts; optional.
  Ref<Entity> set;
  // The main camera's background for this level; all zero keeps the camera's own.
  Color skyColor{0, 0, 0, 0};
  // Vehicle slots usable in this level; -1 means all.
  int playerSlots = -1;
  // Item names the inventory bar offers; empty means the whole catalogue.
  std::vector<std::string> availableItems;

  void OnCreated() override;
  void OnStarted() override;
};

}  // namespace tg
