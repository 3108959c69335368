// The whole game as a player runs it, headless: the shipped scene "Main"
// with the autoplay bot playing one level from its start, 60 frames to a
// second of game time. One iteration is the level from its first frame to
// its result (won or lost); building the scene is not timed. The figures are
//   ms_per_frame  the wall time of one frame of play
//   x_real_time   how many times faster than real time the level plays
//   frames        how long the level lasted
// Level 1 is the first level; level 4 a later, busier one (more enemies,
// more items bought and installed). Repeat for steadier figures:
//   build/bench/game_bench --benchmark_repetitions=5
// The instructions of the play alone (the machine may be busy):
//   valgrind --tool=callgrind --collect-atstart=no
//     --toggle-collect='tg::bench::PlayLevel*' build/bench/game_bench --benchmark_filter=Level1
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "flow/GameManager.h"
#include "game/Autoplay.h"
#include "game/GameTypes.h"
#include "platform/app/App.h"
#include "platform/data/DataLoader.h"
#include "platform/log/Log.h"

namespace tg::bench {

constexpr float kFrameSeconds = 1.0f / 60;
// Far more than any level lasts: a bot that stops making progress ends here.
constexpr int64_t kFrameLimit = 60 * 60 * 10;

AppOptions Options(int level) {
  AppOptions o;
  o.headless = true;
  o.seed = 7;
  o.level = level;
  // One folder per process: two runs at once (a profiler beside a timing
  // run) must not empty each other's.
  o.saveDir = std::filesystem::temp_directory_path() / ("tg-game-bench-" + std::to_string(getpid()));
  return o;
}

// The app with the game and the bot, the scene loaded on `level`, before its
// first frame. Every run starts from an empty save directory.
std::unique_ptr<App> LoadLevel(int level) {
  const AppOptions options = Options(level);
  std::filesystem::remove_all(*options.saveDir);
  auto app = std::make_unique<App>(options);
  app->GetLog().SetEchoToStderr(false);
  Engine& engine = app->GetEngine();
  RegisterGameTypes(engine.types);
  InstallDataLoader(engine, TG_SOURCE_DIR "/data");
  auto bot = std::make_shared<Autoplay>(engine, app->GetInput(), 1, [](const std::string&) {});
  engine.beforeFrame.push_back([bot] { bot->Frame(); });
  engine.LoadSceneNow("Main");
  if (GameManager* game = GameManager::instance.Get()) game->level = level;
  return app;
}

bool LevelOver(const GameManager* game) {
  return !game || game->gameState == GameState::LevelComplete || game->gameState == GameState::GameOver;
}

// Frames until the level's result; the number of frames played. Kept out
// of line so a profiler can count the play alone.
[[gnu::noinline]] int64_t PlayLevel(Engine& engine) {
  int64_t frames = 0;
  do {
    engine.Frame(kFrameSeconds);
    ++frames;
  } while (!LevelOver(GameManager::instance.Get()) && !engine.quitRequested && frames < kFrameLimit);
  return frames;
}

void BM_BotPlaysLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  int64_t frames = 0;
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<App> app = LoadLevel(level);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    frames += PlayLevel(app->GetEngine());
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    app.reset();
    std::filesystem::remove_all(*Options(level).saveDir);
    state.ResumeTiming();
  }
  const double played = static_cast<double>(frames) * kFrameSeconds;
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["ms_per_frame"] = frames ? 1000 * seconds / static_cast<double>(frames) : 0;
  state.counters["x_real_time"] = seconds > 0 ? played / seconds : 0;
}
BENCHMARK(BM_BotPlaysLevel)->Name("Level1")->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BotPlaysLevel)->Name("Level4")->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace tg::bench

BENCHMARK_MAIN();
