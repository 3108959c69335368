// CameraPreset: one named way of framing the vehicle. The camera rig keeps a
// list of them and copies the offsets and the follow speed of the one it is
// told to take (CameraController::ChangePreset); the targets, axes and turn
// speed of the rig are not part of a preset.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

class CameraPreset {
  TG_RECORD(CameraPreset)

 public:
  // Speed value meaning "the rig's follow speed as it was when created".
  static constexpr float kInitialSpeed = -1;

  // Key for ChangePreset(name); case-sensitive, the first match wins.
  std::string name = "New Cam Preset";
  Vec3 followOffset{0};
  float followSpeed = kInitialSpeed;
  Vec3 lookOffset{0};
  // A disabled preset is skipped by cycling (F3) but can still be taken by
  // name or index.
  bool enabled = true;
};

}  // namespace tg
