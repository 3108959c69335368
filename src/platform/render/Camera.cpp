/*
 * Ties a camera component to the render system and to the projection maths. Enabling it registers
 * it with the scene's RenderSystem, disabling it takes it out again, and Main asks that system for
 * its choice. The conversions in the header each build a fresh Projection, so they follow the
 * entity and the lens fields as they are at the call.
 */
#include "platform/render/Camera.h"

#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tg {

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Name("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("clearDepthOnly", &Camera::clearDepthOnly);
}

Camera* Camera::Main(Scene& scene) { return scene.System<RenderSystem>().MainCamera(); }

Vec2 Camera::ScreenSize() const {
  const Engine& e = GetEngine();
  return Vec2(e.screenWidth, e.screenHeight);
}

// Returns a copy that later changes to the camera do not touch, so one result can serve many
// conversions in a frame.
CameraProjection Camera::Projection() const {
  CameraProjection p;
  const Entity& node = GetEntity();
  p.position = node.Position();
  p.rotation = node.Rotation();
  p.fieldOfView = fieldOfView;
  p.orthographic = orthographic;
  p.orthographicSize = orthographicSize;
  p.nearClipPlane = nearClipPlane;
  p.farClipPlane = farClipPlane;
  p.screenSize = ScreenSize();
  return p;
}

void Camera::OnEnabled() { GetScene().System<RenderSystem>().Add(*this); }

void Camera::OnDisabled() {
  // Without a render system in the scene there is nothing to leave.
  if (auto* s = GetScene().FindSystem<RenderSystem>()) s->Remove(*this);
}

}  // namespace tg
