// Drawing, with whatever GL the display offers (Mesa's software rasteriser
// under Xvfb):
//   xvfb-run -a -s '-screen 0 1080x1920x24' ./render_bench
// Without a display each case reports an error and measures nothing.
//
// RenderFrame300Meshes300UiElements: one frame of a scene with 300 visible
// mesh entities (on a ground plane, one sun, one point light, fog) and 300
// UI images and a label on a canvas at 540 x 960. Counters: outside_gl_ms is
// the CPU work before any GL call (visibility, gathering draws, the UI layout
// and batch), gl_ms the drawing until the rasteriser has finished;
// outside_gl_share their ratio.
//
// ShippedLevel: the frame a player sees, without the 60 Hz cap the window
// waits for: the shipped scene "Main" on level 1 with the autoplay bot
// playing, in a window of the given size, shadows off (0) or on (1). After
// kWarmUpFrames (loading, the first shader variants), kTimedFrames frames
// are timed, each from the start of its game frame until the rasteriser has
// finished it. Counters: ms_per_frame (wall), cpu_ms_per_frame (all
// threads, the rasteriser's included: steadier than wall time on a busy
// machine), main_thread_ms_per_frame (the game and the GL calls, which the
// rasteriser's threads cannot share), and per frame draw_calls, triangles
// and shadow_casters.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "flow/GameManager.h"
#include "game/Autoplay.h"
#include "game/GameTypes.h"
#include "platform/app/App.h"
#include "platform/data/DataLoader.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/InstallRender.h"
#include "platform/render/Light.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InstallUi.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "presentation/DynamicResolution.h"

namespace tg {
namespace {

RenderEnvironment& BuildScene(Scene& scene, std::vector<std::shared_ptr<Material>>& materials) {
  Entity& cam = scene.CreateEntity("Main Camera");
  cam.SetTag("MainCamera");
  cam.SetPosition({0, 17, -13});
  cam.SetRotation(FromEuler({52, 0, 0}));
  cam.AddComponent<Camera>().backgroundColor = {0.6f, 0.8f, 1, 1};
  Entity& sun = scene.CreateEntity("Sun");
  sun.SetRotation(FromEuler({50, -30, 0}));
  sun.AddComponent<Light>();
  Entity& lamp = scene.CreateEntity("Lamp");
  lamp.SetPosition({0, 3, 4});
  Light& point = lamp.AddComponent<Light>();
  point.type = LightType::Point;
  point.color = {1, 0.7f, 0.3f, 1};
  point.range = 12;
  RenderEnvironment& look = scene.CreateEntity("Look").AddComponent<RenderEnvironment>();
  look.fog = true;
  Entity& ground = scene.CreateEntity("Ground");
  ground.SetPosition({0, 0, 2});
  ground.SetLocalScale({1.4f, 1, 2.2f});
  ground.AddComponent<MeshFilter>().sharedMesh = MeshPrimitives::Shared(PrimitiveType::Plane);

  const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                  PrimitiveType::Cone, PrimitiveType::Capsule};
  for (int i = 0; i < 6; ++i) {
    materials.push_back(std::make_shared<Material>("paint" + std::to_string(i)));
    materials.back()->SetColor(Color(0.3f + 0.12f * i, 0.9f - 0.1f * i, 0.4f + 0.09f * (i % 3), 1));
  }
  // 15 x 20 props on the ground in front of the camera, all in view.
  for (int z = 0; z < 20; ++z)
    for (int x = 0; x < 15; ++x) {
      const int i = z * 15 + x;
      Entity& e = scene.CreateEntity("prop" + std::to_string(i));
      e.SetPosition({(x - 7) * 0.75f, 0.4f, z * 0.75f - 6});
      e.SetLocalScale(Vec3(0.6f));
      e.AddComponent<MeshFilter>().sharedMesh = MeshPrimitives::Shared(shapes[i % 5]);
      e.AddComponent<MeshRenderer>().sharedMaterials = {materials[i % 6]};
    }
  ground.AddComponent<MeshRenderer>().sharedMaterials = {materials[0]};
  // The UI: a canvas (1080 x 1920 reference) with 300 images and a label,
  // laid out and drawn by the UI module as in the game.
  Entity& canvas = scene.CreateEntity("Canvas");
  canvas.AddComponent<Canvas>();
  for (int i = 0; i < 300; ++i) {
    Entity& e = scene.CreateEntity("icon" + std::to_string(i), &canvas);
    RectTransform& r = e.AddComponent<RectTransform>();
    r.SetAnchors({0, 1}, {0, 1});
    r.SetPivot({0, 1});
    r.SetSizeDelta({44, 44});
    r.SetAnchoredPosition({20 + (i % 20) * 52.0f, -20 - (i / 20) * 52.0f});
    e.AddComponent<Image>().color = Color(0.1f * (i % 10), 0.5f, 1 - 0.05f * (i % 20), 0.8f);
  }
  Entity& score = scene.CreateEntity("score", &canvas);
  RectTransform& sr = score.AddComponent<RectTransform>();
  sr.SetAnchors({0, 0}, {0, 0});
  sr.SetPivot({0, 0});
  sr.SetSizeDelta({600, 90});
  sr.SetAnchoredPosition({40, 40});
  Label& label = score.AddComponent<Label>();
  label.text = "<b>SCORE</b> <color=#FFCC00>1200</color>";
  label.fontSize = 64;
  return look;
}

// One window and scene for every run of the benchmark (the library calls
// the function several times); kept until the process ends.
struct BenchWorld {
  BenchWorld() : render(InstallRender(engine, {.headless = false, .width = 540, .height = 960})) {
    if (!render.device) return;
    InstallUi(engine);
    scene = &engine.SetScene(std::make_unique<Scene>(engine, "bench"));
    look = &BuildScene(*scene, materials);
    engine.Frame(1.0f / 60);  // the first frame uploads meshes and textures
  }
  Engine engine;
  RenderServices render;
  Scene* scene = nullptr;
  RenderEnvironment* look = nullptr;
  std::vector<std::shared_ptr<Material>> materials;
};

void BM_RenderFrame300Meshes300UiElements(benchmark::State& state) {
  static BenchWorld* world = new BenchWorld();
  RenderServices& render = world->render;
  if (!render.device) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  world->look->shadows = state.range(0) != 0;
  RenderSystem& system = world->scene->System<RenderSystem>();
  UiSystem& ui = world->scene->System<UiSystem>();
  FrameContent frame;
  const Vec2 size(render.screen.Width(), render.screen.Height());
  using Clock = std::chrono::steady_clock;
  double outside = 0, drawing = 0;
  size_t drawn = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ui.Refresh();
    system.UpdateVisibility();
    system.BuildFrame(frame, size);
    const auto t1 = Clock::now();
    render.device->RenderFrame(frame, int(size.x), int(size.y), render.window->Width(), render.window->Height());
    render.device->Finish();
    const auto t2 = Clock::now();
    render.window->SwapBuffers();
    outside += std::chrono::duration<double, std::milli>(t1 - t0).count();
    drawing += std::chrono::duration<double, std::milli>(t2 - t1).count();
    drawn = frame.cameras.empty() ? 0 : frame.cameras[0].items.size();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["outside_gl_ms"] = outside / n;
  state.counters["gl_ms"] = drawing / n;
  state.counters["outside_gl_share"] = outside / (outside + drawing);
  state.counters["mesh_draws"] = static_cast<double>(drawn);
  state.counters["ui_quads"] = static_cast<double>(frame.ui.QuadCount());
  state.counters["draw_calls"] = static_cast<double>(render.device->LastStats().drawCalls);
}
// Argument: soft shadows off (0) or on (1).
BENCHMARK(BM_RenderFrame300Meshes300UiElements)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

constexpr int kWarmUpFrames = 120;
constexpr int kTimedFrames = 240;
constexpr float kFrameSeconds = 1.0f / 60;

// CPU seconds so far of every thread of the process, or of this thread.
double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The app with the game, the bot and a window of width x height, the scene
// loaded on level 1 before its first frame; nullptr without a display.
std::unique_ptr<App> LoadShippedLevel(int width, int height) {
  AppOptions options;
  options.headless = true;  // the window is opened below, without the frame pacing
  options.screenWidth = width;
  options.screenHeight = height;
  options.seed = 7;
  options.level = 1;
  options.saveDir = std::filesystem::temp_directory_path() / "tg-render-bench";
  std::filesystem::remove_all(*options.saveDir);
  // Its sizes outlive an app; each run starts from the window's own.
  DynamicResolution::ResetClassState();
  auto app = std::make_unique<App>(options);
  app->GetLog().SetEchoToStderr(false);
  Engine& engine = app->GetEngine();
  if (!OpenDisplay(engine)) return nullptr;
  RegisterGameTypes(engine.types);
  InstallDataLoader(engine, TG_SOURCE_DIR "/data");
  auto bot = std::make_shared<Autoplay>(engine, app->GetInput(), 1, [](const std::string&) {});
  engine.beforeFrame.push_back([bot] { bot->Frame(); });
  engine.LoadSceneNow("Main");
  if (GameManager* game = GameManager::instance.Get()) game->level = 1;
  return app;
}

void BM_ShippedLevel(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const bool shadows = state.range(2) != 0;
  double seconds = 0, cpuSeconds = 0, mainSeconds = 0;
  FrameStats sum;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<App> app = LoadShippedLevel(width, height);
    if (!app) {
      state.SkipWithError("no display: run under xvfb-run");
      return;
    }
    Engine& engine = app->GetEngine();
    GraphicsDevice& device = engine.Service<GraphicsDevice>();
    Window& window = engine.Service<Window>();
    for (int i = 0; i < kWarmUpFrames; ++i) {
      engine.Frame(kFrameSeconds);
      window.SwapBuffers();
    }
    state.ResumeTiming();
    for (int i = 0; i < kTimedFrames; ++i) {
      if (RenderEnvironment* look = engine.CurrentScene()->FindComponent<RenderEnvironment>())
        look->shadows = shadows;
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID), mainStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
      engine.Frame(kFrameSeconds);
      device.Finish();
      cpuSeconds += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
      mainSeconds += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainStart;
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      window.SwapBuffers();
      const FrameStats& s = device.LastStats();
      sum.drawCalls += s.drawCalls;
      sum.triangles += s.triangles;
      sum.shadowCasters += s.shadowCasters;
    }
    state.PauseTiming();
    app.reset();
    state.ResumeTiming();
  }
  const double frames = static_cast<double>(state.iterations()) * kTimedFrames;
  state.counters["ms_per_frame"] = 1000 * seconds / frames;
  state.counters["cpu_ms_per_frame"] = 1000 * cpuSeconds / frames;
  state.counters["main_thread_ms_per_frame"] = 1000 * mainSeconds / frames;
  state.counters["draw_calls"] = static_cast<double>(sum.drawCalls) / frames;
  state.counters["triangles"] = static_cast<double>(sum.triangles) / frames;
  state.counters["shadow_casters"] = static_cast<double>(sum.shadowCasters) / frames;
}
BENCHMARK(BM_ShippedLevel)
    ->Name("ShippedLevel")
    ->ArgNames({"w", "h", "shadows"})
    ->Args({540, 960, 1})
    ->Args({540, 960, 0})
    ->Args({1080, 1920, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tg

BENCHMARK_MAIN();
