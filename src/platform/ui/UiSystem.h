// UiSystem: the canvases of one scene, kept up to date once per frame.
//
// Canvases and layout groups join it when enabled. In the scene's render
// phase (after every late frame tick) it brings the UI up to date: each
// canvas takes the screen size and, when the engine has a UiCameraSource
// with a main camera, its place in front of that camera; then layout groups
// whose rectangle, children or settings changed lay out their children;
// then every element's entity is moved to where its rectangle says. Queries
// that need a current layout (the raycaster, the event system) call
// Refresh() themselves, which costs little when nothing changed.
//
// Drawing is pulled by whoever draws frames: DrawInto adds every enabled
// canvas to the frame's 2D batch, back to front. Headless runs never call
// it, so there the UI is laid out but not drawn.
//
//   scene.System<UiSystem>().DrawInto(frame.ui);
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
  explicit UiSystem(Scene& scene) : scene_(scene) {}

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
