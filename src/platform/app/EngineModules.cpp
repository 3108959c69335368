#include "platform/app/EngineModules.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/App.h"
#ifdef __EMSCRIPTEN__
#include "platform/app/WebFrameSource.h"
#endif
#include "platform/app/GlfwInputDevice.h"
#include "platform/app/ScreenshotKey.h"
#include "platform/audio/InstallAudio.h"
#include "platform/data/EventRecord.h"
#include "platform/data/InputBindings.h"
#include "platform/physics/InstallPhysics.h"
#include "platform/render/Camera.h"
#include "platform/render/InstallRender.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/app/WindowFrameSource.h"
#include "platform/services/ServiceRecorder.h"
#include "platform/services/ServiceStandIns.h"
#include "platform/spline/InstallSplines.h"
#include "platform/ui/InstallUi.h"
#include "platform/ui/UiPoints.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/InstallWeb.h"
#include "platform/web/TouchInputDevice.h"
#endif

namespace tg {

namespace {

// Without an X or Wayland display there is nothing to open a window on; the
// app then says so in its one line and runs headless. In the browser the
// page's canvas is the display.
bool DisplayAvailable() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
#endif
}

std::function<Vec2()> ScreenSize(Engine& engine) {
  return [&engine] { return Vec2(static_cast<float>(engine.screenWidth), static_cast<float>(engine.screenHeight)); };
}

std::unique_ptr<InputDevice> MouseAndKeys(Engine& engine, GLFWwindow* window) {
  const InputBindings* bindings = engine.FindService<InputBindings>();
  return std::make_unique<GlfwInputDevice>(window, bindings ? *bindings : InputBindings::Defaults(), ScreenSize(engine));
}

// The game's icon in the sizes the data folder ships (data/icons/); a data
// folder without them (test fixtures) leaves the system's default icon.
std::vector<std::string> IconFiles(const std::filesystem::path& dataDir) {
  std::vector<std::string> files;
  for (const char* size : {"48", "256"}) {
    const std::filesystem::path file = dataDir / "icons" / (std::string("trackguard-") + size + ".png");
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) files.push_back(file.string());
  }
  return files;
}

// The window (540x960 or --screen, resizable), its frame source paced by
// vsync or the engine's target frame rate, and the mouse and keyboard as
// input; in the browser the page's canvas, its animation frames, and the
// touch screen beside the mouse and keys. Null when it cannot open; the
// screen then takes the headless size, as the app's fallback does.
std::unique_ptr<FrameSource> OpenWindow(App& app) {
  Engine& engine = app.GetEngine();
  std::unique_ptr<FrameSource> source;
#ifdef __EMSCRIPTEN__
  source = WebFrameSource::Open(engine, [&engine](GLFWwindow* window) {
    return std::make_unique<TouchInputDevice>(MouseAndKeys(engine, window), ScreenSize(engine));
  });
#else
  if (DisplayAvailable())
    source = WindowFrameSource::Open(engine, [&engine](GLFWwindow* window) { return MouseAndKeys(engine, window); });
#endif
  if (source) engine.Service<Window>().SetIcon(IconFiles(engine.resources.dataDir));
  if (!source) {
    AppOptions headless = app.Options();
    headless.headless = true;
    engine.Service<Screen>().SetResolution(headless.ScreenWidth(), headless.ScreenHeight(), false);
  }
  return source;
}

}  // namespace

void InstallEngineModules(App& app) {
  Engine& engine = app.GetEngine();
  const AppOptions& options = app.Options();

  // Render: the screen, render resources and component types. The window
  // opens when the app chooses its frame source (OpenWindow above), unless
  // the run is headless; audio follows the same choice.
  const bool windowed = !options.headless && DisplayAvailable();
  InstallRender(engine, {.headless = true, .width = engine.screenWidth, .height = engine.screenHeight});
  if (!options.headless) app.SetWindowFactory(&OpenWindow);
  engine.types.Add<ScreenshotKey>();
  // The input script's press-world/move-world targets: where the main camera
  // shows the entity, when it is in front of it.
  app.Points().AddWorldLocator([](const Entity& entity) -> std::optional<Vec2> {
    Camera* camera = entity.GetScene() ? Camera::Main(*entity.GetScene()) : nullptr;
    if (!camera) return std::nullopt;
    Vec3 screen = camera->WorldToScreenPoint(entity.Position());
    if (screen.z <= 0) return std::nullopt;
    return Vec2(screen);
  });

  // UI: canvas component types and sprite sets; the input script's
  // press-ui/move-ui targets are found on the current scene's canvases.
  InstallUi(engine);
  app.Points().AddUiLocator([&engine](std::string_view name) -> std::optional<Vec2> {
    Scene* scene = engine.CurrentScene();
    return scene ? UiElementCenter(*scene, name) : std::nullopt;
  });

  // Audio: clips, AudioSource, AudioListener; a device only for a window
  // (silent when none can open), never when headless.
  AudioDevice& audio = InstallAudio(engine, windowed ? AudioOutput::Device : AudioOutput::Headless);
  app.Dump().AddSection("audio", [&audio] { return audio.DumpState(); });

  // Physics: bodies and colliders; each scene gets its world when the first one is enabled.
  InstallPhysics(engine);

  // Splines: the track and its follower.
  InstallSplines(engine);

  // Outside services: the shipped stand-ins; their calls land in the event record.
  ServiceRecorder& services = InstallServiceStandIns(
      engine, app.GetLog(),
      {.saveDirectory = app.SaveDirectory(),
       .publisherDelay = options.publisherDelay.value_or(PublisherStandIn::kDefaultReadyDelay)});
  services.onRecord = [&events = app.GetEvents()](const Json& event) { events.Append(event); };

#ifdef __EMSCRIPTEN__
  // The browser: saved progress in IndexedDB, the pause of a hidden page, the page's view of the state.
  InstallWebPlatform(engine, {.store = app.GetStore(),
                              .log = app.GetLog(),
                              .points = app.Points(),
                              .stateDump = [&app] { return app.Dump().Build(); }});
#endif
}

}  // namespace tg
