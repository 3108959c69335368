#include "game/GameTypes.h"

#include "camera/CameraController.h"
#include "camera/CameraTrigger.h"
#include "combat/Breakable.h"
#include "combat/Bomb.h"
#include "combat/Explosion.h"
#include "combat/MeshDestroy.h"
#include "combat/TriangleExplosion.h"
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
#include "presentation/AnimateColor.h"
#include "presentation/AnimateLight.h"
#include "presentation/AnimatePosition.h"
#include "presentation/AnimateScale.h"
#include "presentation/RotateAround.h"
#include "presentation/RandomRotation.h"
#include "presentation/AnimateTexture.h"
#include "presentation/CameraFacingBillboard.h"
#include "presentation/ClippingPlane.h"
#include "presentation/DestroyOffScreen.h"
#include "presentation/DynamicResolution.h"
#include "presentation/FollowTransform.h"
#include "presentation/LookAtTarget.h"
#include "presentation/MatchTransform.h"
#include "presentation/SpriteFill.h"
#include "presentation/MessageOnStart.h"
#include "presentation/TimedObjectDestroy.h"
#include "presentation/FlexibleGridLayout.h"
#include "presentation/RadialLayout.h"
#include "ui/UIManager.h"
#include "vehicle/Booster.h"
#include "vehicle/Pickup.h"
#include "vehicle/Player.h"
#include "vehicle/Tool.h"
#include "vehicle/Tutorial.h"
#include "vehicle/Water.h"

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
  registry.Add<Booster>();
  registry.Add<Tool>();
  registry.Add<Pickup>();
  registry.Add<Water>();
  registry.Add<Tutorial>();
  registry.Add<AnimateColor>();
  registry.Add<AnimateLight>();
  registry.Add<AnimatePosition>();
  registry.Add<AnimateScale>();
  registry.Add<RotateAround>();
  registry.Add<RandomRotation>();
  registry.Add<AnimateTexture>();
  registry.Add<CameraFacingBillboard>();
  registry.Add<ClippingPlane>();
  registry.Add<DestroyOffScreen>();
  registry.Add<FollowTransform>();
  registry.Add<LookAtTarget>();
  registry.Add<MatchTransform>();
  registry.Add<SpriteFill>();
  registry.Add<MessageOnStart>();
  registry.Add<TimedObjectDestroy>();
  registry.Add<FlexibleGridLayout>();
  registry.Add<RadialLayout>();
  registry.Add<DynamicResolution>();
  registry.Add<Breakable>();
  registry.Add<Bomb>();
  registry.Add<Explosion>();
  registry.Add<MeshDestroy>();
  registry.Add<TriangleExplosion>();
}

}  // namespace tg
