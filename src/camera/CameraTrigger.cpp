/*
 * Switches the camera's framing as the vehicle passes through a volume: entering applies the
 * volume's named preset, and leaving applies the default one, whichever preset was active before.
 * Colliders on other layers change nothing.
 */
#include "camera/CameraTrigger.h"

#include "camera/CameraController.h"
#include "platform/physics/Collider.h"
#include "vehicle/Player.h"

namespace tg {

namespace {

bool OnVehicleLayer(const Collider& other) { return other.GetEntity().Layer() == Player::kVehicleLayer; }

}  // namespace

void CameraTrigger::Describe(TypeBuilder<CameraTrigger>& t) {
  t.Name("CameraTrigger").Field("cameraPreset", &CameraTrigger::cameraPreset);
}

void CameraTrigger::OnTriggerEnter(Collider& other) {
  if (OnVehicleLayer(other)) CameraController::instance->ChangePreset(cameraPreset);
}

void CameraTrigger::OnTriggerExit(Collider& other) {
  if (OnVehicleLayer(other)) CameraController::instance->ChangePreset(CameraController::kDefaultPresetName);
}

}  // namespace tg
