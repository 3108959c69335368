/*
 * Each late frame the node looks at a point ahead of itself along the camera's forward axis, so
 * only the camera's rotation matters, not its position.
 */
#include "presentation/CameraFacingBillboard.h"

#include "platform/scene/Entity.h"
#include "presentation/MainCamera.h"

namespace tg {

void CameraFacingBillboard::Describe(TypeBuilder<CameraFacingBillboard>& t) { t.Name("CameraFacingBillboard"); }

void CameraFacingBillboard::OnLateFrame() {
  const Quat r = RequireMainCamera(*this).GetEntity().Rotation();
  Entity& e = GetEntity();
  e.LookAt(e.Position() + r * kForward, r * kUp);
}

}  // namespace tg
