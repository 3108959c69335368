#include "camera/CameraController.h"

namespace tg {

void CameraController::Describe(TypeBuilder<CameraController>& t) {
  t.Name("CameraController")
      .Field("followTarget", &CameraController::followTarget)
      .Field("followSpeed", &CameraController::followSpeed)
      .Field("lookTarget", &CameraController::lookTarget)
      .Field("lookSpeed", &CameraController::lookSpeed);
}

void CameraController::OnCreated() { instance = this; }

void CameraController::ChangePreset(const std::string&) {}

void CameraController::ChangePreset(int) {}

}  // namespace tg
