/*
 * Runs each lesson as a pair of steps. OnContact retires the marker, halts the vehicle under a
 * hint and subscribes to the event that completes the lesson; the handler for that event hides the
 * hint, restores the speed and unsubscribes. OnStarted has to come first, because it stores the
 * vehicle and the speed that these steps use.
 */
#include "vehicle/Tutorial.h"

#include "camera/CameraController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/Player.h"

namespace tg {

void Tutorial::Describe(TypeBuilder<Tutorial>& t) {
  t.Name("Tutorial")
      .Field("dragInfo", &Tutorial::dragInfo)
      .Field("arrowInfo", &Tutorial::arrowInfo)
      .Field("removeInfo", &Tutorial::removeInfo)
      .Field("camInfo", &Tutorial::camInfo)
      .State("player", &Tutorial::player)
      .State("playerSpeed", &Tutorial::playerSpeed);
}

void Tutorial::OnStarted() {
  HearTheMarkers();
  player = Player::instance;
  playerSpeed = player->moveSpeed;
  CameraController::instance->freeLook = false;
  for (Ref<Entity>* hint : {&dragInfo, &arrowInfo, &removeInfo, &camInfo}) Show(*hint, false);
}

void Tutorial::OnContact(const Contact& contact) {
  if (contact.entity->Layer() != Player::kVehicleLayer || contact.collider->isTrigger) return;
  Collider* marker = contact.thisCollider;
  if (!marker) return;
  // Switched off before the name is read, so further contacts with this marker cannot halt the
  // vehicle again. A marker with another name is switched off too, but teaches nothing.
  marker->SetEnabled(false);
  const std::string& name = marker->GetEntity().Name();
  if (name == "1" || name == "2") {
    Halt(name == "1" ? dragInfo : arrowInfo);
    // Markers "1" and "2" wait for the same event, which does not say which hint is up, so the
    // handler hides both.
    player->onItemEquiped.Add(this, &Tutorial::OnPlayerItemEquiped);
  } else if (name == "3") {
    Halt(removeInfo);
    player->onItemRemoved.Add(this, &Tutorial::OnPlayerItemRemoved);
  } else if (name == "4") {
    Halt(camInfo);
    CameraController& rig = CameraController::instance.Require();
    rig.freeLook = true;
    rig.onCameraMove.Add(this, &Tutorial::OnCameraMove);
  }
}

void Tutorial::OnPlayerItemEquiped() {
  Show(dragInfo, false);
  Show(arrowInfo, false);
  Resume();
  // Without this, each later install would set the vehicle's speed to playerSpeed again.
  player->onItemEquiped.Remove(this, &Tutorial::OnPlayerItemEquiped);
}

void Tutorial::OnPlayerItemRemoved() {
  Show(removeInfo, false);
  Resume();
  player->onItemRemoved.Remove(this, &Tutorial::OnPlayerItemRemoved);
}

void Tutorial::OnCameraMove() {
  Show(camInfo, false);
  Resume();
  CameraController::instance->onCameraMove.Remove(this, &Tutorial::OnCameraMove);
}

void Tutorial::HearTheMarkers() {
  Entity& self = GetEntity();
  if (self.GetComponent<Rigidbody>()) return;
  // A contact reaches the collider's entity and its body's: with a body of
  // its own, the markers below it report to this component. Kinematic, so
  // the markers stay where they were placed and never push the vehicle.
  Rigidbody& body = self.AddComponent<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
}

void Tutorial::Halt(Ref<Entity>& hint) {
  player->ChangeSpeed(0);
  Show(hint, true);
}

void Tutorial::Resume() { player->ChangeSpeed(playerSpeed); }

void Tutorial::Show(Ref<Entity>& hint, bool shown) { hint->SetActive(shown); }

}  // namespace tg
