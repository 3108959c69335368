// RenderSystem: the scene's render pass, once per frame after the late frame
// ticks, in the scene's render phase before the UI system's
// (SystemOrder::Render).
//
// 1. Visibility: every enabled renderer's world bounds are tested against the
//    main camera's view volume; a renderer that entered it sends
//    OnBecameVisible, one that left it OnBecameInvisible, to the enabled
//    components of its entity. This runs headless too.
// 2. With a display (a GraphicsDevice and a Window among the engine's
//    services): the frame is gathered as data (each camera by `depth`, the
//    renderers in its view, the lights, the scene's RenderEnvironment), the
//    UI draw hooks fill the 2D batch over it, the frame is drawn at the
//    screen resolution, copied scaled into the window (the frame source
//    swaps it onto the screen at the end of the frame), and any screenshot
//    asked for this frame is drawn again at its size and written. Headless,
//    a screenshot request logs that nothing was written.
//
// Cameras, renderers and lights join in their OnEnabled and leave in their
// OnDisabled. The UI canvas registers a draw hook:
//   int id = scene.System<RenderSystem>().AddUiDrawHook([this](Batch2D& b) { Draw(b); });
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/FrameContent.h"
#include "platform/scene/Scene.h"

namespace tg {

class Camera;
class Light;
class Renderer;
class RenderEnvironment;

class RenderSystem : public SceneSystem {
 public:
  static constexpr SystemOrder kOrder = SystemOrder::Render;
  explicit RenderSystem(Scene& scene) : scene_(scene) {}

  void Add(Camera& c);
  void Remove(Camera& c);
  void Add(Renderer& r);
  void Remove(Renderer& r);
  void Add(Light& l);
  void Remove(Light& l);
  void SetEnvironment(RenderEnvironment* environment);

  // The first enabled camera tagged "MainCamera", else the first enabled one.
  Camera* MainCamera() const;

  using UiDrawHook = std::function<void(Batch2D&)>;
  int AddUiDrawHook(UiDrawHook hook);
  void RemoveUiDrawHook(int id);

  void RenderPhase() override;

  // The steps of the pass, public for tests and the benchmark.
  void UpdateVisibility();
  // Gathers the frame for a screen of this size (cameras, draws, lights, UI).
  void BuildFrame(FrameContent& frame, Vec2 screenSize);
  const FrameContent& LastFrame() const { return frame_; }

 private:
  void Report(Renderer& r, bool visible);

  Scene& scene_;
  std::vector<Ref<Camera>> cameras_;
  std::vector<Ref<Renderer>> renderers_;
  std::vector<Ref<Light>> lights_;
  Ref<RenderEnvironment> environment_;
  std::vector<std::pair<int, UiDrawHook>> uiHooks_;
  int nextHookId_ = 1;
  FrameContent frame_;
};

}  // namespace tg
