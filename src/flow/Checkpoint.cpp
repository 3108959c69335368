#include "flow/Checkpoint.h"

#include "flow/VehicleTrigger.h"
#include "vehicle/Player.h"

namespace tg {

void Checkpoint::Describe(TypeBuilder<Checkpoint>& t) { t.Name("Checkpoint").Field("triggered", &Checkpoint::triggered); }

void Checkpoint::OnTriggerEnter(Collider& other) {
  if (triggered || !IsVehicleBody(other)) return;
  triggered = true;
  Player::instance->CheckpointEnter();
}

// While the ride is paused the time scale is 0 and no exit arrives; it comes
// once the vehicle rides on out of the volume.
void Checkpoint::OnTriggerExit(Collider& other) {
  if (IsVehicleBody(other)) triggered = false;
}

}  // namespace tg
