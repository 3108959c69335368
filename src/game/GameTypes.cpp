#include "game/GameTypes.h"

#include "camera/CameraController.h"
#include "camera/CameraTrigger.h"
#include "combat/Enemy.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyShooter.h"
#include "combat/EnemySpawner.h"
#include "combat/Weapon.h"
#include "flow/AnalyticsManager.h"
#include "flow/Checkpoint.h"
#include "flow/GameManager.h"
#include "flow/LevelEnd.h"
#include "flow/LevelManager.h"
#include "platform/scene/TypeRegistry.h"
#include "ui/UIManager.h"
#include "vehicle/Player.h"

namespace tg {

// Execution order: lower runs first in every lifecycle moment (created,
// enabled, started, frame and late frame ticks, physics ticks, quit).
//   GameManager       -100  its started step loads the level that the others read
//   AnalyticsManager   -90  ready (or waiting for the publisher) before any level starts
//   LevelManager       -80  the level clone's settings, read by Player and UIManager when started
//   Player, UIManager, EnemyManager, CameraController and every other type: 0
// Within one order, components run in the order they were created.
void RegisterGameTypes(TypeRegistry& registry) {
  registry.Add<GameManager>(-100);
  registry.Add<AnalyticsManager>(-90);
  registry.Add<LevelManager>(-80);
  registry.Add<Checkpoint>();
  registry.Add<LevelEnd>();
  registry.Add<Player>();
  registry.Add<UIManager>();
  registry.Add<CameraController>();
  registry.Add<CameraTrigger>();
  registry.Add<EnemyManager>();
  registry.Add<EnemySpawner>();
  registry.Add<Enemy>();
  registry.Add<EnemyShooter>();
  registry.Add<Weapon>();
}

}  // namespace tg
