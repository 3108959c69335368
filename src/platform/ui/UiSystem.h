// UiSystem: the canvases of one scene, kept up to date once per frame.
//
// Canvases and layout groups join it when enabled. In the scene's render
// phase, after the render system's (SystemOrder::UiLayout), it brings the UI
// up to date: each
// canvas takes the screen size and, when the scene has a main camera
// (Camera::Main), its place in front of that camera; then layout groups
// whose rectangle, children or settings changed lay out their children;
// then every element's entity is moved to where its rectangle says. Queries
// that need a current layout (the raycaster, the event system) call
// Refresh() themselves, which costs little when nothing changed.
//
// Drawing: the system registers DrawInto as the UI draw hook of the scene's
// RenderSystem, which calls it while it gathers a frame for the display, so
// every enabled canvas lands in the frame's 2D batch over the 3D scene, back
// to front. Headless runs gather no frames: there the UI is laid out but
// not drawn. Both systems live and go with the scene.
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Batch2D.h"
#include "platform/scene/Scene.h"

namespace tg {

class Canvas;
class LayoutGroup;

class UiSystem : public SceneSystem {
 public:
  static constexpr SystemOrder kOrder = SystemOrder::UiLayout;
  explicit UiSystem(Scene& scene);

  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);
  void Add(LayoutGroup& group);
  void Remove(LayoutGroup& group);

  // Enabled canvases on active entities, in the order they were enabled
  // (later ones are drawn on top).
  std::vector<Canvas*> Canvases();

  void Refresh();
  void RenderPhase() override { Refresh(); }
  void DrawInto(Batch2D& batch);

 private:
  void Place(Canvas& canvas);
  void RunLayout();

  Scene& scene_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<LayoutGroup>> groups_;
};

}  // namespace tg
