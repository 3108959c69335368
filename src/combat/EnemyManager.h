// EnemyManager: the roster of live enemies, reached through
// EnemyManager::instance. It moves the enemies toward the vehicle while the
// level runs and keeps the killed/total counters of the HUD.
#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace tg {

class EnemyManager : public Component {
  TG_COMPONENT(EnemyManager)

 public:
  inline static Ref<EnemyManager> instance;

  void OnCreated() override;

  // Called by GameManager::Retry after the fresh level clone is made (and its
  // spawners initialised) and before the level starts. Refills the roster as
  // its started step would for a fresh load: forgets the failed attempt's
  // enemies, registers every active enemy of GameManager::GetCurrentLevel()
  // (the old clone is already marked for destruction and must be skipped),
  // counts them and the spawn amounts of the new clone's spawners into the
  // total, sets the killed counter to 0 and refreshes the HUD counters.
  void ResetForRetry();
};

}  // namespace tg
