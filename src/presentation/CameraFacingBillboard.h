// CameraFacingBillboard: keeps a node facing the same way as the main
// camera, with the camera's roll, after everything else has moved.
#pragma once

#include "platform/scene/Component.h"

namespace tg {

class CameraFacingBillboard : public Component {
  TG_COMPONENT(CameraFacingBillboard)

 public:
  void OnLateFrame() override;
};

}  // namespace tg
