// Camera maths without a display: view and projection matrices, the view
// volume, and conversions between screen pixels and world points.
//
// Screen points are pixels with the origin at the top-left corner of the
// screen, x to the right and y down, as Input reports the pointer; their z is
// the depth in world units along the camera's forward axis. The camera looks along its +Z axis. The Camera
// component fills one of these from its node and the engine's screen size
// (the virtual screen when headless).
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ray.h"
#include "platform/render/Frustum.h"

namespace tg {

struct CameraProjection {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  float fieldOfView = 60;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5;  // half the visible height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Vec2 screenSize{540, 960};

  float Aspect() const;
  Mat4 View() const;  // world to camera space (+Z forward)
  Mat4 Projection() const;
  Mat4 ViewProjection() const { return Projection() * View(); }
  Frustum ViewVolume() const { return Frustum::FromMatrix(ViewProjection()); }

  // Ray from the near plane through the screen point (its z is ignored).
  Ray ScreenPointToRay(Vec3 screen) const;
  // Screen pixels of a world point; z = depth in front of the camera
  // (negative behind it).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The world point at depth screen.z under the screen point.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // Fractions of the view (0..1) with y up: (0, 0) is the lower-left corner.
  Vec3 WorldToViewportPoint(Vec3 world) const;

 private:
  // Camera-space point under a viewport fraction at the given depth.
  Vec3 CameraPointAt(Vec2 viewport, float depth) const;
  Vec2 ScreenToViewport(Vec3 screen) const;
};

}  // namespace tg
