// The rig's input in the late frame tick: the scroll wheel zooms the main
// camera, and the pointer drives free look.
#include <algorithm>

#include "camera/CameraController.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "vehicle/Player.h"

namespace tg {

void CameraController::Zoom(float scroll) {
  Camera* camera = MainCamera("zoom");
  if (!camera) return;
  camera->fieldOfView = std::clamp(camera->fieldOfView - kZoomStep * scroll, kMinFieldOfView, kMaxFieldOfView);
}

void CameraController::HandlePointer(const Input& input) {
  if (input.GetPointerDown()) {
    // A drag of the view begins on the scenery, never while an item is carried.
    isDragging = false;
    const Player* vehicle = Player::instance.Get();
    if (PressHitsRaycastLayers(input.PointerPosition()) && !(vehicle && vehicle->isDragging)) isDragging = true;
    mousePos = GetRelativeMousePosition(input);
  } else if (input.GetPointer()) {
    if (!freeLook || !isDragging) return;
    const Vec3 now = GetRelativeMousePosition(input);
    const Vec3 delta = now - mousePos;
    mousePos = now;
    if (delta == Vec3(0)) return;
    freeLookOffset = glm::clamp(freeLookOffset + delta * freeLookAxis, Vec3(-kFreeLookLimit), Vec3(kFreeLookLimit));
  } else if (input.GetPointerUp()) {
    mousePos = GetRelativeMousePosition(input);
    if (freeLookOffset != Vec3(0)) onCameraMove.Raise();
  }
}

bool CameraController::PressHitsRaycastLayers(Vec2 pointer) {
  Camera* camera = MainCamera("begin a free-look drag");
  if (!camera) return false;
  Scene& scene = GetScene();
  // The finger aims at what is shown now, not at the last physics tick.
  Physics::SyncTransforms(scene);
  RaycastHit hit;
  return Physics::Raycast(scene, camera->ScreenPointToRay(Vec3(pointer, 0)), hit, kUnlimited, raycastLayers,
                          QueryTriggers::Ignore);
}

Vec3 CameraController::GetRelativeMousePosition(const Input& input) const {
  const Engine& engine = GetEngine();
  const float width = static_cast<float>(std::max(1, engine.screenWidth));
  const float height = static_cast<float>(std::max(1, engine.screenHeight));
  const Vec2 p = input.PointerPosition();
  // The pointer counts y downward from the top; fractions count it upward
  // from the bottom, so that a drag up raises the look point.
  return Vec3(p.x / width, 1.0f - p.y / height, 0);
}

Camera* CameraController::MainCamera(const char* purpose) const {
  Camera* camera = Camera::Main(GetScene());
  if (!camera)
    GetEngine().LogWarning("CameraController on \"" + GetEntity().Path() + "\": no main camera to " + purpose);
  return camera;
}

}  // namespace tg
