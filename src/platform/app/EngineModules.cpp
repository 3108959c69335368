#include "platform/app/EngineModules.h"

#include "platform/app/App.h"
#include "platform/audio/InstallAudio.h"
#include "platform/data/EventRecord.h"
#include "platform/physics/InstallPhysics.h"
#include "platform/render/Camera.h"
#include "platform/render/InstallRender.h"
#include "platform/services/ServiceRecorder.h"
#include "platform/services/ServiceStandIns.h"
#include "platform/spline/InstallSplines.h"
#include "platform/ui/InstallUi.h"
#include "platform/ui/UiPoints.h"

namespace tg {

void InstallEngineModules(App& app) {
  Engine& engine = app.GetEngine();
  const AppOptions& options = app.Options();

  // Render: the screen, render resources and component types. The window
  // arrives with the render module's frame source (App::SetWindowFactory);
  // until then frames run headless.
  InstallRender(engine, {.headless = true, .width = engine.screenWidth, .height = engine.screenHeight});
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

  // Audio: clips, AudioSource, AudioListener; never a device when headless.
  AudioDevice& audio = InstallAudio(engine, app.Headless() ? AudioOutput::Headless : AudioOutput::Device);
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
}

}  // namespace tg
