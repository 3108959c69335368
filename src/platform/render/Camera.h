// Camera: where the scene is seen from, for drawing and for picking.
//
// The main camera is the first enabled camera tagged "MainCamera", else the
// first enabled camera (Camera::Main). Game code converts between the screen
// and the world through it:
//   Ray r = cam->ScreenPointToRay(Vec3(input.PointerPosition(), 0));
//   Vec3 p = cam->ScreenToWorldPoint(Vec3(pointer, 5));  // 5 units ahead
//   Vec3 s = cam->WorldToScreenPoint(enemy.Position());   // s.z = depth
// Screen points are pixels from the top-left corner, y down (as Input), over
// the engine's screen size (the virtual screen when headless). Cameras draw
// in the order of `depth` (lowest first); a camera with `clearDepthOnly`
// draws over the ones before it.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ray.h"
#include "platform/render/CameraProjection.h"
#include "platform/scene/Component.h"

namespace tg {

class Camera : public Component {
  TG_COMPONENT(Camera)

 public:
  float fieldOfView = 60;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  bool orthographic = false;
  float orthographicSize = 5;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  bool clearDepthOnly = false;

  // nullptr when the scene has no enabled camera.
  static Camera* Main(Scene& scene);

  // This camera's placement and lens over the current screen.
  CameraProjection Projection() const;

  Ray ScreenPointToRay(Vec3 screen) const { return Projection().ScreenPointToRay(screen); }
  Vec3 WorldToScreenPoint(Vec3 world) const { return Projection().WorldToScreenPoint(world); }
  Vec3 ScreenToWorldPoint(Vec3 screen) const { return Projection().ScreenToWorldPoint(screen); }
  Vec3 WorldToViewportPoint(Vec3 world) const { return Projection().WorldToViewportPoint(world); }
  // Pixels of the screen the camera draws to.
  Vec2 ScreenSize() const;

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace tg
