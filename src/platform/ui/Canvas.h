// Canvas: the root of a UI tree, laid out at the reference resolution and
// scaled to the screen.
//
// Elements below the canvas are measured in canvas pixels. The canvas is
// `referenceResolution` (1080 x 1920) scaled to the screen by matching width
// and height in the proportion `matchWidthOrHeight` (0: width, 1: height,
// 0.5: the geometric mean of both ratios), so a 540 x 960 screen shows the
// canvas at scale 0.5 and other shapes widen or heighten it. Its size in
// canvas pixels is the screen size divided by ScaleFactor().
//
// The canvas lies in front of the main camera (Camera::Main): every frame
// (after the late frame ticks) the UI system places the canvas entity
// `planeDistance` units along the camera's view, turned like the camera and scaled so that it
// exactly fills the view. UI elements therefore have world positions under
// their screen points, and 3D effects can fly to them or turn toward them.
// Without a camera the canvas keeps its own placement and is projected
// straight onto the screen.
//
// The canvas entity needs a RectTransform (one is added if missing): the
// canvas keeps it at the canvas size with its pivot at the centre. Drawing
// order is hierarchy order: parents before children, later siblings on top.
// Canvases do not nest: a canvas below another one is laid out and drawn as
// a plain part of the outer one (a warning says so when it is created).
#pragma once

#include "platform/render/CameraProjection.h"
#include "platform/scene/Component.h"
#include "platform/ui/CanvasProjector.h"

namespace tg {

class RectTransform;

class Canvas : public Component {
  TG_COMPONENT(Canvas)

 public:
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
  float planeDistance = 10;

  // The scale of a canvas of `reference` pixels on a screen of `screen`
  // pixels; a degenerate size reads as scale 1.
  static float ScaleFor(Vec2 screen, Vec2 reference, float match);

  float ScaleFactor() const { return projector_.scaleFactor; }
  Vec2 ScreenSize() const { return projector_.screenSize; }
  // Canvas pixels across and up.
  Vec2 Size() const;

  // Takes the screen size: scale factor and the root rectangle.
  void Refresh(Vec2 screenSize);
  // Places the canvas in front of `camera` and projects through it from now on.
  void FollowCamera(const CameraProjection& camera);
  // Back to the straight projection, keeping the current placement.
  void ForgetCamera();
  bool HasCamera() const { return projector_.camera.has_value(); }

  const CanvasProjector& Projector() const { return projector_; }
  // A canvas-space point on the screen (top-left pixels, y down).
  Vec2 ToScreen(Vec3 canvasPoint) const { return projector_.ToScreen(canvasPoint); }
  // From the local space of `e` (this canvas's entity or one below it) to
  // canvas space.
  Mat4 ToCanvas(const Entity& e) const;

  RectTransform& Rect() const;

  // Below another canvas (and so only a part of it).
  bool IsNested() const;
  // The outermost canvas on `e` or above it, or nullptr.
  static Canvas* RootOf(const Entity& e);

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  CanvasProjector projector_;
};

// The local placement matrix of an entity (position, rotation, scale).
Mat4 LocalMatrix(const Entity& e);

}  // namespace tg
