// InstallRender: plugs the render module into an engine, once, at start-up.
//
//   InstallRender(engine, {.headless = args.headless, .width = 540, .height = 960});
//
// Makes the Screen service (mirrored into engine.screenWidth/Height), and
// unless headless opens the Window and the GraphicsDevice services (without a
// display it logs one line and stays headless). Registers the render
// resource loaders and the component types Camera, MeshFilter, MeshRenderer,
// SpriteRenderer, WorldLabel, Light, Animator and RenderEnvironment, offers
// physics the renderers' bounds and meshes (ColliderShapeSource), and sends
// the module's diagnostics to the engine log as warnings.
#pragma once

#include <string>

namespace tg {

class Engine;
class GraphicsDevice;
class Screen;
class Window;

struct RenderSetup {
  bool headless = true;
  int width = 540;  // the window, or the virtual screen when headless
  int height = 960;
  std::string title = "Trackguard";
};

struct RenderServices {
  Screen& screen;
  Window* window = nullptr;  // nullptr when headless
  GraphicsDevice* device = nullptr;
};

RenderServices InstallRender(Engine& engine, const RenderSetup& setup);

// Opens the window and its GraphicsDevice as engine services on an engine
// whose render module is installed (headless until now); the screen follows
// the window from then on. nullptr (one log line) without a display.
Window* OpenDisplay(Engine& engine, const std::string& title = "Trackguard");

}  // namespace tg
