#include "game/GameTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "vehicle/Player.h"

namespace tg {

// Execution order: lower runs first in every lifecycle moment (created,
// enabled, started, frame and late frame ticks, physics ticks, quit).
//   GameManager       -100  its started step loads the level that the others read
//   AnalyticsManager   -90  ready (or waiting for the publisher) before any level starts
//   LevelManager       -80  the level clone's settings, read by Player and UIManager when started
//   Player, UIManager, EnemyManager, CameraController and every other type: 0
// Within one order, components run in the order they were created.
void RegisterGameTypes([[maybe_unused]] TypeRegistry& registry) {
  registry.Add<Player>();
}

}  // namespace tg
