/*
 * Registered cameras, renderers and lights become one FrameContent per RenderPhase, which the
 * GraphicsDevice then draws. Visibility is settled first and against the main camera alone;
 * BuildFrame later tests the renderers afresh against the volume of each enabled camera, so being
 * reported visible does not decide what is drawn. The lists hold Refs, which can turn null, so
 * they are swept before they are walked. Component code reached from here runs through the scene's
 * Dispatch, labelled with the step it belongs to.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Light.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"

namespace tg {

namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
  // Compared by address, so adding an item again changes nothing; a second entry would make a
  // renderer collect its draws twice.
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void RemoveItem(std::vector<Ref<T>>& list, T& item) {
  list.erase(std::remove(list.begin(), list.end(), Ref<T>(&item)), list.end());
}

template <class T>
void DropDead(std::vector<Ref<T>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

void DropScreenshotRequests(Engine& engine, Screen& screen) {
  for (const Screen::ScreenshotRequest& r : screen.TakeScreenshotRequests())
    engine.LogWarning("screenshot \"" + r.path + "\" not saved: no display");
}

}  // namespace

void RenderSystem::Add(Camera& c) { AddOnce(cameras_, c); }
void RenderSystem::Remove(Camera& c) { RemoveItem(cameras_, c); }
void RenderSystem::Add(Renderer& r) { AddOnce(renderers_, r); }
void RenderSystem::Remove(Renderer& r) { RemoveItem(renderers_, r); }
void RenderSystem::Add(Light& l) { AddOnce(lights_, l); }
void RenderSystem::Remove(Light& l) { RemoveItem(lights_, l); }
void RenderSystem::SetEnvironment(RenderEnvironment* e) { environment_ = e; }

// Null when no camera is enabled, which callers must handle. An untagged camera is only remembered
// while the search goes on: with untagged A registered before tagged B, both enabled, B is
// returned.
Camera* RenderSystem::MainCamera() const {
  Camera* first = nullptr;
  for (const Ref<Camera>& ref : cameras_) {
    Camera* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (c->GetEntity().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

int RenderSystem::AddUiDrawHook(UiDrawHook hook) {
  // The hook is stored under the id before it is increased, so the first hook gets 1 and the next
  // 2. Ids are not reused after a removal, so an old id cannot remove a newer hook.
  uiHooks_.emplace_back(nextHookId_, std::move(hook));
  return nextHookId_++;
}

void RenderSystem::RemoveUiDrawHook(int id) {
  uiHooks_.erase(std::remove_if(uiHooks_.begin(), uiHooks_.end(), [id](const auto& h) { return h.first == id; }),
                 uiHooks_.end());
}

void RenderSystem::Report(Renderer& r, bool visible) {
  // Set before the hooks run, so a component asking IsVisible() from its hook gets the new state.
  r.visible_ = visible;
  Entity& e = r.GetEntity();
  if (e.IsDestroying()) return;
  // Hooks may add or remove components: walk a snapshot.
  std::vector<Ref<Component>> targets;
  for (const auto& c : e.Components()) targets.emplace_back(c.get());
  for (const Ref<Component>& ref : targets) {
    Component* c = ref.Get();
    // Checked at the moment of the call, since an earlier hook may have destroyed or disabled this
    // component.
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (visible) {
      scene_.Dispatch(*c, "became visible", [c] { c->OnBecameVisible(); });
    } else {
      scene_.Dispatch(*c, "became invisible", [c] { c->OnBecameInvisible(); });
    }
  }
}

void RenderSystem::UpdateVisibility() {
  DropDead(renderers_);
  Camera* main = MainCamera();
  // Without a main camera the empty Frustum is not consulted: the test below stops at `main`, and
  // the enabled renderers count as out of view.
  const Frustum volume = main ? main->Projection().ViewVolume() : Frustum{};
  // Walks a copy, because a hook that enables or disables a renderer edits renderers_ through Add
  // and Remove.
  std::vector<Ref<Renderer>> pass = renderers_;
  for (const Ref<Renderer>& ref : pass) {
    Renderer* r = ref.Get();
    if (!r || !r->IsActiveAndEnabled()) continue;
    bool inView = false;
    scene_.Dispatch(*r, "visibility", [&] { inView = main && volume.Intersects(r->WorldBounds()); });
    if (inView != r->visible_) Report(*r, inView);
  }
}

void RenderSystem::BuildFrame(FrameContent& frame, Vec2 screenSize) {
  frame.cameras.clear();
  frame.lights.clear();
  // The loops over cameras_ and lights_ below use their Refs without a null check, so dead ones
  // must go first.
  DropDead(cameras_);
  DropDead(lights_);
  std::vector<Camera*> cams;
  for (const Ref<Camera>& c : cameras_)
    if (c->IsActiveAndEnabled()) cams.push_back(c.Get());
  // Lower depth comes first. The sort is stable, so cameras of equal depth keep the order in which
  // they were registered.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

  for (Camera* cam : cams) {
    CameraPass pass;
    pass.projection = cam->Projection();
    // Set before ViewVolume() is taken, so culling and drawing work from the same projection.
    pass.projection.screenSize = screenSize;
    pass.background = cam->backgroundColor;
    pass.clearColor = !cam->clearDepthOnly;
    const Frustum volume = pass.projection.ViewVolume();
    // This walks renderers_ itself, not a copy, so CollectDraws must not enable or disable
    // renderers.
    for (const Ref<Renderer>& ref : renderers_) {
      Renderer* r = ref.Get();
      if (!r || !r->IsActiveAndEnabled()) continue;
      scene_.Dispatch(*r, "draw", [&] {
        if (volume.Intersects(r->WorldBounds())) r->CollectDraws(pass.items);
      });
    }
    frame.cameras.push_back(std::move(pass));
  }
  for (const Ref<Light>& ref : lights_)
    if (ref->IsActiveAndEnabled()) frame.lights.push_back(ref->Data());
  RenderEnvironment* env = environment_.Get();
  // Default settings apply when the environment is unset, gone or disabled.
  frame.settings = env && env->IsActiveAndEnabled() ? env->Settings() : RenderSettings{};

  frame.ui.Begin(screenSize);
  // Hooks run in the order they were added. One must not add or remove hooks while drawing, as
  // that changes the list being walked.
  for (auto& [id, hook] : uiHooks_) hook(frame.ui);
}

void RenderSystem::RenderPhase() {
  UpdateVisibility();
  Engine& engine = scene_.GetEngine();
  Screen* screen = engine.FindService<Screen>();
  GraphicsDevice* device = engine.FindService<GraphicsDevice>();
  Window* window = engine.FindService<Window>();
  if (!device || !window) {
    if (screen) DropScreenshotRequests(engine, *screen);
    return;
  }
  // The window size is handed over before Width() and Height() are read, so the frame is built for
  // the current window.
  if (screen) screen->SetWindowSize(window->Width(), window->Height());
  const int w = screen ? screen->Width() : engine.screenWidth;
  const int h = screen ? screen->Height() : engine.screenHeight;
  BuildFrame(frame_, Vec2(w, h));
  device->RenderFrame(frame_, w, h, window->Width(), window->Height());
  if (screen) {
    // Screenshots draw the frame_ just built once more, so this has to follow BuildFrame.
    for (const Screen::ScreenshotRequest& r : screen->TakeScreenshotRequests())
      if (device->SaveScreenshot(frame_, w, h, r.superSize, r.path))
        engine.LogInfo("screenshot saved to \"" + r.path + "\"");
  }
}

}  // namespace tg
