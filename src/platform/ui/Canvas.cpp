/*
 * Keeps a root canvas sized to the screen and, when given a camera, placed to fill its view.
 * Refresh sets the scale factor and root rectangle; FollowCamera then derives the world scale from
 * that size, so it needs a current Refresh. Nested canvases skip this setup and never register
 * with the UiSystem.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace tg {

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Name("Canvas")
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("planeDistance", &Canvas::planeDistance);
}

Mat4 LocalMatrix(const Entity& e) {
  return glm::translate(Mat4(1), e.LocalPosition()) * glm::mat4_cast(e.LocalRotation()) *
         glm::scale(Mat4(1), e.LocalScale());
}

float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  // Blending in log space makes halving and doubling cancel out. Half the reference width at full
  // height gives -1 and 0; a match of 0.5 yields 2^-0.5, about 0.71.
  float w = std::log2(screen.x / reference.x), h = std::log2(screen.y / reference.y);
  return std::exp2(Lerp(w, h, Clamp01(match)));
}

Vec2 Canvas::Size() const { return projector_.screenSize / projector_.scaleFactor; }

RectTransform& Canvas::Rect() const { return RectTransform::Of(GetEntity()); }

void Canvas::Refresh(Vec2 screenSize) {
  // Read before the projector changes, so a new canvas size is noticed even if the rectangle
  // already holds it.
  Vec2 before = Size();
  projector_.screenSize = screenSize;
  projector_.scaleFactor = ScaleFor(screenSize, referenceResolution, matchWidthOrHeight);
  RectTransform& r = Rect();
  r.canvasRoot_ = true;
  r.anchorMin_ = r.anchorMax_ = Vec2(0);
  r.pivot_ = Vec2(0.5f);
  Vec2 size = Size();
  bool resized = r.sizeDelta_ != size || before != size;
  r.sizeDelta_ = size;
  if (resized) r.RealignTree();
}

void Canvas::FollowCamera(const CameraProjection& camera) {
  Entity& e = GetEntity();
  e.SetPosition(camera.position + (camera.rotation * kForward) * planeDistance);
  e.SetRotation(camera.rotation);
  float viewHeight = camera.orthographic
                         ? 2 * camera.orthographicSize
                         : 2 * planeDistance * std::tan(glm::clamp(camera.fieldOfView, 0.01f, 179.0f) * 0.5f * kDeg2Rad);
  // An orthographic size of 5 shows 10 units, so a canvas 1920 high gets 10 / 1920 units per
  // pixel.
  float scale = viewHeight / glm::max(Size().y, 1e-3f);
  Vec3 parentScale = e.Parent() ? e.Parent()->LossyScale() : Vec3(1);
  // Dividing by the parent's scale cancels it; the floor avoids division by zero.
  e.SetLocalScale(Vec3(scale) / glm::max(glm::abs(parentScale), Vec3(1e-6f)));
  projector_.camera = camera;
  // Taken last, so it includes the placement set above.
  projector_.canvasToWorld = e.LocalToWorld();
}

void Canvas::ForgetCamera() { projector_.camera.reset(); }

Mat4 Canvas::ToCanvas(const Entity& e) const {
  const Entity* root = &GetEntity();
  Mat4 m(1);
  // Each ancestor multiplies from the left, and the loop stops before the canvas, whose own
  // placement is not part of canvas space.
  for (const Entity* n = &e; n && n != root; n = n->Parent()) m = LocalMatrix(*n) * m;
  return m;
}

bool Canvas::IsNested() const {
  const Entity* parent = GetEntity().Parent();
  return parent && parent->GetComponentInParent<Canvas>();
}

Canvas* Canvas::RootOf(const Entity& e) {
  Canvas* root = nullptr;
  // The climb goes on past the first match, so the last one found is the outermost.
  for (const Entity* n = &e; n; n = n->Parent())
    if (Canvas* c = n->GetComponent<Canvas>()) root = c;
  return root;
}

void Canvas::OnCreated() {
  if (IsNested()) {
    GetEngine().LogWarning("Canvas on \"" + GetEntity().Path() +
                           "\": canvases do not nest; it is drawn as part of the canvas above it");
    return;
  }
  Rect().canvasRoot_ = true;
  const Engine& engine = GetEngine();
  Refresh(Vec2(engine.screenWidth, engine.screenHeight));
}

void Canvas::OnEnabled() {
  if (!IsNested()) GetScene().System<UiSystem>().Add(*this);
}

void Canvas::OnDisabled() { GetScene().System<UiSystem>().Remove(*this); }

}  // namespace tg
