/*
 * Publishes the render module through engine services, callbacks and type registrations. The log
 * bridge goes in first, so that messages from later steps already reach the engine log. The Screen
 * service comes next, because OpenDisplay looks it up for the window's size. Unless headless,
 * OpenDisplay then adds the window and device as a pair or not at all, and the result hands back
 * plain pointers to those services.
 */
#include "platform/render/InstallRender.h"

#include "platform/physics/ColliderShapeSource.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/RenderLog.h"
#include "platform/render/RenderResources.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/render/WorldLabel.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"

namespace tg {

namespace {

// Owned by the engine: routes render diagnostics to its log while it lives.
class RenderLogBridge {
 public:
  explicit RenderLogBridge(Engine& engine) {
    // The sink keeps a reference to the engine, so the destructor has to clear it before the
    // engine is gone.
    SetRenderLogSink([&engine](const std::string& line) { engine.LogWarning(line); });
  }
  ~RenderLogBridge() { SetRenderLogSink(nullptr); }
};

// What colliders added without a size or mesh take from the entity's look.
std::shared_ptr<ColliderShapeSource> ShapesFromRenderers() {
  auto source = std::make_shared<ColliderShapeSource>();
  source->rendererBounds = [](const Entity& e, Bounds& out) {
    // Without a renderer the answer is false and `out` stays as the caller left it.
    const Renderer* r = e.GetComponent<Renderer>();
    if (!r) return false;
    out = r->LocalBounds();
    return true;
  };
  source->meshVertices = [](const Entity& e, std::vector<Vec3>& out) {
    const MeshFilter* f = e.GetComponent<MeshFilter>();
    // A filter without a mesh, or with an empty one, counts as having no shape.
    if (!f || !f->sharedMesh || f->sharedMesh->VertexCount() == 0) return false;
    out = f->sharedMesh->Vertices();
    return true;
  };
  return source;
}

}  // namespace

RenderServices InstallRender(Engine& engine, const RenderSetup& setup) {
  engine.SetService<RenderLogBridge>(std::make_shared<RenderLogBridge>(engine));

  auto screen = std::make_shared<Screen>(setup.width, setup.height);
  // Set only after the Screen is built, so it does not report the starting size; the two
  // assignments below copy that by hand.
  screen->onResolutionChanged = [&engine](int w, int h) {
    engine.screenWidth = w;
    engine.screenHeight = h;
  };
  engine.screenWidth = screen->Width();
  engine.screenHeight = screen->Height();
  RenderServices out{*screen};
  engine.SetService<Screen>(screen);

  if (!setup.headless && OpenDisplay(engine, setup.title)) {
    // If the display fails to open, both pointers keep their nullptr and set-up carries on as if
    // headless.
    out.window = engine.FindService<Window>();
    out.device = engine.FindService<GraphicsDevice>();
  }

  engine.SetService<ColliderShapeSource>(ShapesFromRenderers());
  RegisterRenderLoaders(engine.resources);
  engine.types.Add<Camera>();
  engine.types.Add<MeshFilter>();
  engine.types.Add<MeshRenderer>();
  engine.types.Add<SpriteRenderer>();
  engine.types.Add<WorldLabel>();
  engine.types.Add<Light>();
  engine.types.Add<Animator>();
  engine.types.Add<RenderEnvironment>();
  return out;
}

Window* OpenDisplay(Engine& engine, const std::string& title) {
  // A repeated call returns the window already open and ignores the new title.
  if (Window* open = engine.FindService<Window>()) return open;
  Screen& screen = engine.Service<Screen>();
  WindowDef def;
  def.width = screen.Width();
  def.height = screen.Height();
  def.title = title;
  std::shared_ptr<Window> window = Window::Open(def);
  // The device needs the window's GL context, so the window comes first. If either fails, nothing
  // has been registered yet and the local pointers release whatever was made.
  std::shared_ptr<GraphicsDevice> device = window ? GraphicsDevice::Create() : nullptr;
  if (!window || !device) return nullptr;
  // Takes the size the window reports, which need not be the one asked for.
  screen.SetWindowSize(window->Width(), window->Height());
  engine.SetService<GraphicsDevice>(device);
  engine.SetService<Window>(window);
  return window.get();
}

}  // namespace tg
