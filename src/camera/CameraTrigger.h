// CameraTrigger: a camera volume along the track. While the vehicle is
// inside its trigger volume the camera rig takes the preset `cameraPreset`;
// when the vehicle leaves, the rig goes back to "Default". Anything on the
// vehicle's layer counts, its sensors and installed items included, so a
// volume usually sees several enters and exits as the vehicle passes.
#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace tg {

class CameraTrigger : public Component {
  TG_COMPONENT(CameraTrigger)

 public:
  std::string cameraPreset = "Preset";

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace tg
