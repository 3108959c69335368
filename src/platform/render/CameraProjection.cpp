/*
 * Converts between world, viewport and screen points for a camera looking along its local +z. View
 * and Projection give the matrices for drawing; the point conversions work from half the view
 * height at a given depth instead. Viewport points run from 0 to 1 with y up, screen points have y
 * down, and z carries the depth both ways.
 */
#include "platform/render/CameraProjection.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace tg {

float CameraProjection::Aspect() const {
  return screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
}

Mat4 CameraProjection::View() const {
  Mat4 world = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
  return glm::inverse(world);
}

Mat4 CameraProjection::Projection() const {
  float aspect = Aspect();
  // The perspective matrix needs a near plane above 0 and a far plane beyond it: near 5 with far 2
  // is drawn with far 5.001.
  float nearZ = nearClipPlane > 1e-4f ? nearClipPlane : 1e-4f;
  float farZ = farClipPlane > nearZ + 1e-3f ? farClipPlane : nearZ + 1e-3f;
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, nearZ, farZ);
  }
  float fov = glm::clamp(fieldOfView, 0.01f, 179.0f) * kDeg2Rad;
  return glm::perspectiveLH_NO(fov, aspect, nearZ, farZ);
}

Vec3 CameraProjection::CameraPointAt(Vec2 viewport, float depth) const {
  Vec2 ndc = viewport * 2.0f - 1.0f;
  // orthographicSize is half the view height at every depth; in perspective it grows with depth,
  // so 90 degrees at depth 2 gives 2.
  float halfH = orthographic ? orthographicSize
                             : depth * std::tan(glm::clamp(fieldOfView, 0.01f, 179.0f) * 0.5f * kDeg2Rad);
  return {ndc.x * halfH * Aspect(), ndc.y * halfH, depth};
}

Vec2 CameraProjection::ScreenToViewport(Vec3 screen) const {
  Vec2 size = glm::max(screenSize, Vec2(1));
  return {screen.x / size.x, 1.0f - screen.y / size.y};
}

Ray CameraProjection::ScreenPointToRay(Vec3 screen) const {
  Vec2 viewport = ScreenToViewport(screen);
  Vec3 onNear = position + rotation * CameraPointAt(viewport, nearClipPlane);
  Ray ray;
  ray.origin = onNear;
  // Orthographic rays are parallel; perspective rays fan out from the camera position through the
  // near-plane point.
  ray.direction = orthographic ? rotation * kForward : glm::normalize(onNear - position);
  return ray;
}

Vec3 CameraProjection::WorldToViewportPoint(Vec3 world) const {
  Vec3 c = glm::inverse(rotation) * (world - position);
  float halfH;
  if (orthographic) {
    halfH = orthographicSize;
  } else {
    // Keeps a point level with the camera from dividing by zero, with its sign kept. Behind the
    // camera the depth is negative, and so is the returned z.
    float depth = std::abs(c.z) < 1e-6f ? (c.z < 0 ? -1e-6f : 1e-6f) : c.z;
    halfH = depth * std::tan(glm::clamp(fieldOfView, 0.01f, 179.0f) * 0.5f * kDeg2Rad);
  }
  Vec2 ndc(c.x / (halfH * Aspect()), c.y / halfH);
  return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, c.z};
}

Vec3 CameraProjection::WorldToScreenPoint(Vec3 world) const {
  Vec3 v = WorldToViewportPoint(world);
  return {v.x * screenSize.x, (1.0f - v.y) * screenSize.y, v.z};
}

Vec3 CameraProjection::ScreenToWorldPoint(Vec3 screen) const {
  Vec2 viewport = ScreenToViewport(screen);
  return position + rotation * CameraPointAt(viewport, screen.z);
}

}  // namespace tg
