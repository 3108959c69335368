/*
 * Drives one run of the program, from the argument words to the process exit code. Main parses the
 * words, builds an App, lets the game hook itself in and calls Run, which prepares data, script,
 * frame source and recording in that order, because each step reads what earlier ones settled.
 * After the first scene has loaded, the frame source calls RunFrame repeatedly until it returns
 * false. Input reaches the engine through the before-frame hook added in the constructor, so it is
 * applied inside engine_.Frame. The engine's frameCount is the shared clock for script, recording,
 * dumps and frame limit.
 */
#include "platform/app/App.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <random>

#include "platform/app/DataFolder.h"
#include "platform/app/DataCheck.h"
#include "platform/app/EngineModules.h"
#include "platform/app/SessionRecording.h"
#include "platform/app/Version.h"
#include "platform/core/NumberText.h"
#include "platform/data/DataLoader.h"
#include "platform/data/EventRecord.h"
#include "platform/input/Input.h"
#include "platform/input/InputDevice.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SaveDirectory.h"

namespace tg {
namespace {

// A signal handler may portably write little more than a volatile sig_atomic_t, so the handler
// just sets this flag and RunFrame reads it between frames.
volatile std::sig_atomic_t stopRequested = 0;
extern "C" void RequestStop(int) { stopRequested = 1; }

// SIGINT and SIGTERM end the loop after the current frame, so that a run
// stopped from outside still quits cleanly and writes its dump.
class StopSignals {
 public:
  // Clearing the flag first keeps a stop request from an earlier Run in the same process from
  // ending this one at once.
  StopSignals() {
    stopRequested = 0;
    oldInt_ = std::signal(SIGINT, RequestStop);
    oldTerm_ = std::signal(SIGTERM, RequestStop);
  }
  ~StopSignals() {
    std::signal(SIGINT, oldInt_);
    std::signal(SIGTERM, oldTerm_);
  }

 private:
  void (*oldInt_)(int);
  void (*oldTerm_)(int);
};

// A word of a shell command line: as it is when it is plain, else quoted.
std::string ShellWord(const std::string& word) {
  // An empty word is not plain: unquoted it would vanish from the command line, so it is written
  // as ''.
  const bool plain = !word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                             "0123456789_./-") == std::string::npos;
  if (plain) return word;
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
  // quote and opens it again: it's becomes 'it'\''s'.
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

// The order of the steps matters: the log sink comes before other engine work, the save directory
// before the store that lives in it, and the services before InstallEngineModules, whose modules
// may look them up.
App::App(AppOptions options)
    : options_(std::move(options)), log_(std::make_shared<Log>()), points_(engine_), dump_(engine_) {
  // The sink holds its own shared pointer, so the log stays alive as long as the engine can write
  // to it.
  engine_.SetLogSink([log = log_](LogLevel level, const std::string& line) { log->Write(level, line); });
  saveDir_ = options_.saveDir.value_or(DefaultSaveDirectory());
  if (EnsureSaveDirectory(saveDir_, *log_)) log_->SetFile(saveDir_ / Log::kFileName);
  store_ = std::make_shared<KeyValueStore>(saveDir_, *log_);
  input_ = std::make_shared<Input>(*log_);
  events_ = std::make_shared<EventRecord>();
  // The seed is kept even when the system supplied it, since the dump and the replay command must
  // name it to make the run repeatable.
  seed_ = options_.seed ? *options_.seed : std::random_device{}();
  engine_.random.Seed(seed_);
  headless_ = options_.headless;
  engine_.screenWidth = options_.ScreenWidth();
  engine_.screenHeight = options_.ScreenHeight();

  engine_.SetService(log_);
  engine_.SetService(store_);
  engine_.SetService(input_);
  engine_.SetService(events_);
  // This is a copy of the options as parsed. A later fall-back to headless changes headless_ and
  // the engine's screen size, not this copy.
  engine_.SetService(std::make_shared<AppOptions>(options_));
  // Input first, so that every module's before-frame work sees this frame's input.
  engine_.beforeFrame.push_back([this] { BeforeFrame(); });
  dump_.AddSection("app", [this] {
    return Json{{"seed", seed_},
                {"headless", headless_},
                {"screen", {engine_.screenWidth, engine_.screenHeight}},
                {"saveDir", saveDir_.generic_string()}};
  });
  InstallEngineModules(*this);
}

// frameSource_ is declared after engine_ and so is destroyed before it; without closing the scene
// here, the scene would outlive the window.
App::~App() {
  // The scene goes while everything it may use (window, devices) still exists.
  engine_.CloseScene();
}

// Help wins over version, and both win over errors, so --help beside a misspelt option still
// prints the help and returns 0.
int App::Main(int argc, const char* const* argv, const std::function<void(App&)>& setup) {
  ParsedCommandLine commandLine = ParseCommandLine(argc, argv);
  if (commandLine.help) {
    std::cout << CommandLineHelp();
    return 0;
  }
  if (commandLine.version) {
    std::cout << "trackguard " << GameVersion() << "\n";
    return 0;
  }
  if (!commandLine.errors.empty()) {
    for (const std::string& e : commandLine.errors) std::cerr << "trackguard: " << e << "\n";
    std::cerr << "trackguard --help lists the options\n";
    return 2;
  }
  // On the heap: a frame source whose frames the host calls (the browser)
  // leaves this function before the first frame, and the app must outlive it.
  auto app = std::make_unique<App>(std::move(commandLine.options));
  // Setup must come before Run, because Run loads the first scene and that needs the registered
  // types and the onSceneLoaded hook.
  if (setup) setup(*app);
  const int exitCode = app->Run();
  // running_ is still true only if RunLoop returned before Finish ran. After a finished run or an
  // early error it is false, and the app is destroyed here.
  if (app->running_) static_cast<void>(app.release());  // the browser's frames still use it
  return exitCode;
}

std::optional<std::filesystem::path> App::DataFolder() {
  if (options_.dataDir) return *options_.dataDir;
  const DataFolderSearch search = FindDataFolder(ProgramFolder());
  if (!search.found) log_->Error(search.Error());
  return search.found;
}

bool App::InstallData() {
  const std::optional<std::filesystem::path> folder = DataFolder();
  return folder && InstallDataLoader(engine_, *folder);
}

// Having no --input counts as success and leaves script_ empty; a script that yields no value
// makes Run return 2.
bool App::LoadInputScript() {
  if (!options_.inputFile) return true;
  std::vector<std::string> errors;
  script_ = InputScript::Load(*options_.inputFile, errors);
  for (const std::string& e : errors) log_->Error(e);
  return script_.has_value();
}

// Settles the frame limit, headless_, the screen size and fixedDt_. It needs the loaded script for
// its quit frame, and StartRecording needs its results for the replay line. With a quit frame of
// 900, --frames 300 gives a limit of 300, and no --frames gives 900.
void App::ChooseFrameSource() {
  frameLimit_ = options_.frames;
  // A script may end the run (a recorded session ends where it ended),
  // unless --frames ends it sooner.
  if (const std::optional<int64_t> quit = script_ ? script_->QuitFrame() : std::nullopt)
    if (!frameLimit_ || *quit < *frameLimit_) frameLimit_ = quit;
  // A source set through SetFrameSource is kept, and the window factory is then not asked.
  if (!frameSource_ && !headless_) {
    if (windowFactory_) frameSource_ = windowFactory_(*this);
    if (!frameSource_) {
      headless_ = true;
      // Asking a headless copy for the size swaps the window default of 540x960 for 1080x1920,
      // while a size given with --screen still holds.
      AppOptions asHeadless = options_;
      asHeadless.headless = true;
      engine_.screenWidth = asHeadless.ScreenWidth();
      engine_.screenHeight = asHeadless.ScreenHeight();
      if (!frameLimit_) frameLimit_ = kFallbackFrames;
      log_->Warning("no window could be opened: running headless for " + std::to_string(*frameLimit_) + " frames");
    }
  }
  // --dt comes first, then 1/60 s when headless. In a window the result is 0, which NextFrameTime
  // takes as real time.
  fixedDt_ = options_.dt.value_or(headless_ ? AppOptions::kHeadlessDt : 0.0f);
  if (!frameSource_) frameSource_ = std::make_unique<FixedStepFrameSource>(fixedDt_);
}

// Uses the seed, screen size and step actually in force, so it is valid only after
// ChooseFrameSource. A step of 0 is left out, because the recording then carries the frame times
// itself.
std::string App::ReplayCommand() const {
  std::string command = "trackguard --headless --seed " + std::to_string(seed_) + " --screen " +
                        std::to_string(engine_.screenWidth) + "x" + std::to_string(engine_.screenHeight);
  if (fixedDt_ > 0) command += " --dt " + ShortestText(fixedDt_);
  // The path is made absolute so that the command also works from another working directory.
  if (options_.dataDir) command += " --data " + ShellWord(std::filesystem::absolute(*options_.dataDir).string());
  if (options_.scene != AppOptions().scene) command += " --scene " + ShellWord(options_.scene);
  if (options_.level) command += " --level " + std::to_string(*options_.level);
  if (options_.publisherDelay) command += " --publisher-delay " + ShortestText(*options_.publisherDelay);
  return command + " --input FILE";
}

// Runs before the first scene loads, so the stored values written to the header are those the
// session started from.
bool App::StartRecording() {
  if (!options_.recordFile) return true;
  recording_ = SessionRecording::Open(*options_.recordFile,
                                      {"trackguard session recorded with --record", "replay: " + ReplayCommand(),
                                       "store at start: " + Json(store_->Values()).dump()},
                                      *log_);
  if (!recording_) return false;
  input_->onApplied = [this](const InputEvent& event) {
    recording_->Event(engine_.time.frameCount, event, points_.ScreenSize());
  };
  return true;
}

// Called before engine_.Frame, so the frame about to run is frameCount + 1. Fixed steps are not
// recorded, as the replay command has --dt. With --dt 0.02 and a script giving 0.05 for frame 3,
// that frame lasts 0.05 and is recorded, while frames without a scripted time last 0.02 and are
// not.
float App::NextFrameTime(float realDelta) {
  const int64_t frame = engine_.time.frameCount + 1;
  const std::optional<float> scripted = script_ ? script_->FrameTime(frame) : std::nullopt;
  const float seconds = scripted ? *scripted : fixedDt_ > 0 ? fixedDt_ : realDelta;
  if (recording_ && (scripted || fixedDt_ <= 0)) recording_->FrameTime(frame, seconds);
  return seconds;
}

void App::BeforeFrame() {
  // The hook is installed before Run picks a frame source, and a source may have no device, so
  // both are checked for null.
  if (InputDevice* device = frameSource_ ? frameSource_->Device() : nullptr) device->Poll(*input_);
  if (script_) script_->Feed(engine_.time.frameCount, points_, *input_, *log_);
  input_->BeginFrame();
}

void App::WriteDump(const std::filesystem::path& file) { dump_.Write(file, *log_); }

// A data check ends here, before any scene, window or recording is set up. Otherwise a data
// failure returns 1 and a bad script or recording returns 2.
int App::Run() {
  if (options_.checkData) {
    const std::optional<std::filesystem::path> folder = DataFolder();
    return folder ? CheckDataFolder(engine_, *folder, std::cout) : 1;
  }
  if (!InstallData()) return 1;
  if (!LoadInputScript()) return 2;
  ChooseFrameSource();
  if (!StartRecording()) return 2;
  engine_.SetSceneFactory([this](Engine& engine, const std::string& name) {
    std::unique_ptr<Scene> scene = engine.Service<DataLoader>().LoadScene(name);
    // The counter rises only for a scene that did load, so a failed load does not use up loadCount
    // 1. The hook runs before the engine receives the scene.
    if (scene && onSceneLoaded) onSceneLoaded(*scene, ++sceneLoads_);
    return scene;
  });
  // A failed load never reports success: an exit code of 0 is replaced by 1.
  if (!engine_.LoadSceneNow(options_.scene)) return engine_.exitCode != 0 ? engine_.exitCode : 1;

  StopSignals signals;
  started_ = std::chrono::steady_clock::now();
  // Covers --state-at 0: the state after loading, before any frame has run.
  DumpIfAsked();
  // Must be set before the loop, since Finish clears it from inside RunLoop.
  running_ = true;
  frameSource_->RunLoop([this] { return RunFrame(); });
  return engine_.exitCode;
}

void App::DumpIfAsked() {
  for (int64_t f : options_.stateAt)
    if (f == engine_.time.frameCount && options_.stateOut) WriteDump(StateDump::FileAtFrame(*options_.stateOut, f));
}

bool App::RunFrame() {
  float realDelta = 0;
  // The tests stop at the first that fails, so BeginFrame is not called once the run is over. With
  // a limit of 3, frames 1 to 3 run and the fourth call finishes; a limit of 0 finishes without a
  // frame.
  const bool goOn = !engine_.quitRequested && !stopRequested &&
                    !(frameLimit_ && engine_.time.frameCount >= *frameLimit_) && frameSource_->BeginFrame(realDelta);
  if (!goOn) {
    Finish();
    return false;
  }
  engine_.Frame(NextFrameTime(realDelta));
  frameSource_->EndFrame();
  DumpIfAsked();
  return true;
}

// The engine quits first, so that the final dump shows the state after the quit moment. The
// recorded quit frame becomes the frame limit when the file is replayed.
void App::Finish() {
  running_ = false;
  engine_.Quit();
  if (recording_) recording_->Quit(engine_.time.frameCount);
  if (options_.stateOut) WriteDump(*options_.stateOut);
  if (headless_) PrintSummary(std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count());
}

// Prints one line such as: trackguard: 600 frames of scene "Main" in 1.25 s, followed by "; " and
// the game's status unless that is empty.
void App::PrintSummary(double seconds) const {
  const Scene* scene = engine_.CurrentScene();
  char took[32];
  std::snprintf(took, sizeof took, "%.2f", seconds);
  std::string line = "trackguard: " + std::to_string(engine_.time.frameCount) + " frames of scene \"" +
                     (scene ? scene->Name() : std::string("none")) + "\" in " + took + " s";
  if (statusText)
    if (std::string status = statusText(); !status.empty()) line += "; " + status;
  std::cout << line << std::endl;
}

}  // namespace tg
