/*
 * Throws Fault when no main camera is found, so callers need no null check.
 */
#include "presentation/MainCamera.h"

#include "platform/core/Fault.h"

namespace tg {

Camera& RequireMainCamera(const Component& component) {
  Camera* camera = Camera::Main(component.GetScene());
  if (!camera) throw Fault("the scene has no main camera");
  return *camera;
}

}  // namespace tg
