#include "flow/LevelEnd.h"

#include "camera/CameraController.h"
#include "flow/GameManager.h"
#include "flow/VehicleTrigger.h"
#include "platform/tween/TweenSystem.h"

namespace tg {

void LevelEnd::Describe(TypeBuilder<LevelEnd>& t) { t.Name("LevelEnd").Field("triggered", &LevelEnd::triggered); }

void LevelEnd::OnTriggerEnter(Collider& other) {
  if (triggered || !IsVehicleBody(other)) return;
  triggered = true;
  Entity& finish = GetEntity();

  // The spectators bounce, one after the other, until all tweens are killed.
  std::vector<Entity*> people = finish.Require("People").Children();
  for (size_t i = 0; i < people.size(); ++i)
    Tweens(*this).Play(EntityTween::LocalY(*people[i])
                           .To(0.5f)
                           .Relative()
                           .Over(0.3f)
                           .Loops(-1, LoopType::Yoyo)
                           .Delay(0.1f * static_cast<float>(i)));
  finish.Require("FX").SetActive(true);

  // The rig keeps its preset's offsets and glides toward the anchor.
  CameraController& rig = *CameraController::instance;
  Entity* anchor = finish.FindChild("camera anchor");
  rig.followSpeed = 1;
  rig.followTarget = anchor;
  rig.lookSpeed = 1;
  rig.lookTarget = anchor;

  // Refused when the vehicle has already died; the celebration stands.
  GameManager::instance->LevelComplete();
}

}  // namespace tg
