// App: the trackguard program around the engine.
//
//   int main(int argc, char** argv) {
//     return App::Main(argc, argv, [](App& app) {
//       RegisterGameTypes(app.GetEngine().types);
//       app.onSceneLoaded = ...;   // e.g. applies --level to the game manager
//       app.statusText = ...;      // the game's state for the headless summary
//     });
//   }
//
// Construction sets up what outlives scenes: the log (stderr and
// "trackguard.log" in the save directory), the key-value store, input, the
// event record, the options (all engine services) and every engine module
// (EngineModules.cpp). Run() installs the data loader (--data, or the folder
// FindDataFolder finds), loads the first scene,
// runs frames until --frames is reached, the window closes, the game asks to
// quit or SIGINT/SIGTERM arrives, then sends the quit moment, writes the
// state dump and, headless, prints one summary line on stdout.
//
// Each frame, before the scene runs: the input device is polled, the input
// script fed for this frame number (frames count from 1), and
// Input::BeginFrame applies what was queued. With --record every applied
// event goes to the recording (SessionRecording.h); an input script's
// frame times and quit line, when it has them, set the frames' lengths and
// the run's end.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/AppOptions.h"
#include "platform/app/FrameSource.h"
#include "platform/app/ScreenPointResolver.h"
#include "platform/app/StateDump.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Engine.h"

namespace tg {

class EventRecord;
class Input;
class SessionRecording;
class KeyValueStore;
class Log;

class App {
 public:
  explicit App(AppOptions options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Parses the command line (--help and errors end here), makes the app,
  // lets `setup` register the game, runs it; the process exit code.
  static int Main(int argc, const char* const* argv, const std::function<void(App&)>& setup);

  int Run();

  Engine& GetEngine() { return engine_; }
  Log& GetLog() { return *log_; }
  Input& GetInput() { return *input_; }
  KeyValueStore& GetStore() { return *store_; }
  EventRecord& GetEvents() { return *events_; }
  const AppOptions& Options() const { return options_; }
  const std::filesystem::path& SaveDirectory() const { return saveDir_; }
  uint32_t Seed() const { return seed_; }
  // Whether frames run without a window (asked for, or no window could open).
  bool Headless() const { return headless_; }
  ScreenPointResolver& Points() { return points_; }
  StateDump& Dump() { return dump_; }

  // How a window is made when not headless; null from it (no display) means
  // headless. Without a factory the app runs headless.
  using WindowFactory = std::function<std::unique_ptr<FrameSource>(App&)>;
  void SetWindowFactory(WindowFactory factory) { windowFactory_ = std::move(factory); }
  // Replaces the frame source Run would choose (tests).
  void SetFrameSource(std::unique_ptr<FrameSource> source) { frameSource_ = std::move(source); }

  // After every scene load, before its first frame; `loadCount` is 1 for
  // the first scene of the run.
  std::function<void(Scene& scene, int loadCount)> onSceneLoaded;
  // The game's state in a few words, for the headless summary line.
  std::function<std::string()> statusText;

  // Frames without a window and without --frames that a window was asked
  // for run this long, so that a run without display still ends.
  static constexpr int64_t kFallbackFrames = 600;

 private:
  // --data, else the data folder found from the program's own folder.
  // --data, or the folder FindDataFolder finds (null after a log line).
  std::optional<std::filesystem::path> DataFolder();
  bool InstallData();
  bool LoadInputScript();
  void ChooseFrameSource();
  // --record: the file's replay line, and the recording wired to the input.
  std::string ReplayCommand() const;
  bool StartRecording();
  // The length of the frame about to run: an input script's recorded frame
  // time, else the fixed step, else the real time (recorded when real).
  float NextFrameTime(float realDelta);
  void BeforeFrame();
  void WriteDump(const std::filesystem::path& file);
  void DumpIfAsked();
  // One frame of the loop; false (after Finish) once the run is over.
  bool RunFrame();
  // The quit moment, the final dump and, headless, the summary line.
  void Finish();
  void PrintSummary(double seconds) const;

  AppOptions options_;
  std::shared_ptr<Log> log_;  // before the engine: scenes log while they go
  Engine engine_;
  std::filesystem::path saveDir_;
  std::shared_ptr<KeyValueStore> store_;
  std::shared_ptr<Input> input_;
  std::shared_ptr<EventRecord> events_;
  uint32_t seed_ = 0;
  bool headless_ = false;
  std::optional<int64_t> frameLimit_;
  float fixedDt_ = 0;  // > 0: every frame lasts this long
  ScreenPointResolver points_;
  StateDump dump_;
  std::optional<InputScript> script_;
  std::unique_ptr<SessionRecording> recording_;
  WindowFactory windowFactory_;
  std::unique_ptr<FrameSource> frameSource_;
  int sceneLoads_ = 0;
  std::chrono::steady_clock::time_point started_;
  bool running_ = false;  // frames are still to come when Run returns (the browser calls them)
};

}  // namespace tg
