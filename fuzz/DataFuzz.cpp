// libFuzzer target over the data loader: every input is one data file, of
// the kind its first byte chooses, read the way the game reads it.
//
//   0 a scene         scenes/Fuzz.json, loaded and built (components created)
//   1 a template      templates/Fuzz.json, loaded by name
//   2 the settings    a settings.json
//   3 the catalogue   a catalogue resource, read into the game's ItemsList
//   4 the save file   prefs.json of the key-value store, read, saved, read again
//
// The files sit in a scratch data folder that sees the shipped templates and
// resources (TG_FUZZ_DATA or the source tree's data/), so a mutated scene
// may instance real templates and name real resources. Bad data must end
// in a DataError or a log line; anything else that escapes, any sanitizer
// report, a save that does not read back as it was written, or an error
// line carrying the JSON library's id is a crash the fuzzer keeps.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "game/GameTypes.h"
#include "platform/app/App.h"
#include "platform/data/DataLoader.h"
#include "platform/data/JsonResource.h"
#include "platform/data/ProjectSettings.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "vehicle/ItemsList.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

enum class Kind : uint8_t { Scene, Template, Settings, Catalogue, Save, Count };

constexpr const char* kCatalogue = "Fuzz Catalogue";

// An error line a designer cannot act on.
void RequireReadable(std::string_view line) {
  if (line.find("[json.exception.") != std::string_view::npos) {
    std::fprintf(stderr, "error line with the JSON library's id: %.*s\n", static_cast<int>(line.size()), line.data());
    std::abort();
  }
}

// The scratch folder: the shipped templates and resources by link, the
// fuzzed file beside them.
fs::path MakeScratchData(const fs::path& shipped) {
  std::string pattern = (fs::temp_directory_path() / "tg-fuzz-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  const fs::path dir = pattern;
  for (const char* folder : {"templates", "resources"}) {
    fs::create_directories(dir / folder);
    for (const auto& entry : fs::directory_iterator(shipped / folder))
      fs::create_symlink(fs::absolute(entry.path()), dir / folder / entry.path().filename());
  }
  fs::create_directories(dir / "scenes");
  fs::create_directories(dir / "save");
  fs::copy_file(shipped / "settings.json", dir / "settings.json");
  return dir;
}

class FuzzWorld {
 public:
  FuzzWorld() {
    const char* shipped = std::getenv("TG_FUZZ_DATA");
    dir_ = MakeScratchData(shipped ? fs::path(shipped) : fs::path(TG_SOURCE_DIR "/data"));
    AppOptions options;
    options.headless = true;
    options.dataDir = dir_;
    options.saveDir = dir_ / "app-save";
    options.seed = 1;
    app_ = std::make_unique<App>(options);
    app_->GetLog().SetEchoToStderr(false);
    app_->GetLog().SetFile({});
    Engine& engine = app_->GetEngine();
    RegisterGameTypes(engine.types);
    engine.SetLogSink([](LogLevel, const std::string& line) { RequireReadable(line); });
    if (!InstallDataLoader(engine, dir_)) std::abort();
    quiet_.SetEchoToStderr(false);
  }
  ~FuzzWorld() {
    app_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  void Run(Kind kind, std::string_view text) {
    const fs::path file = FileOf(kind);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
    try {
      Load(kind);
    } catch (const DataError& e) {
      RequireReadable(e.what());
    }
    // A later input must not see this one's file.
    std::error_code ignored;
    fs::remove(file, ignored);
  }

 private:
  fs::path FileOf(Kind kind) const {
    switch (kind) {
      case Kind::Scene: return dir_ / "scenes" / "Fuzz.json";
      case Kind::Template: return dir_ / "templates" / "Fuzz.json";
      case Kind::Settings: return dir_ / "fuzz-settings.json";
      case Kind::Catalogue: return dir_ / "resources" / (std::string(kCatalogue) + ".json");
      default: return dir_ / "save" / KeyValueStore::kFileName;
    }
  }

  void Load(Kind kind) {
    Engine& engine = app_->GetEngine();
    // A fresh loader each time: templates loaded for one input are not kept.
    auto loader = std::make_shared<DataLoader>(engine, dir_);
    engine.SetService(loader);
    switch (kind) {
      case Kind::Scene:
        if (std::unique_ptr<Scene> scene = loader->LoadScene("Fuzz")) {
          engine.SetScene(std::move(scene));
          engine.CloseScene();
        }
        break;
      case Kind::Template:
        loader->Templates().Get("Fuzz");
        break;
      case Kind::Settings:
        LoadProjectSettings(FileOf(kind));
        break;
      case Kind::Catalogue: {
        ItemsList catalogue;
        ReadJsonRecordFile(engine.resources, kCatalogue, TypeOf<ItemsList>(), &catalogue);
        break;
      }
      default:
        CheckSaveRoundTrip();
    }
  }

  // Whatever the file held, the store reads it or moves it aside, and what
  // it then saves reads back the same.
  void CheckSaveRoundTrip() {
    const fs::path saveDir = dir_ / "save";
    auto values = [&] {
      KeyValueStore store(saveDir, quiet_);
      store.SetInts({{"level", store.GetInt("level", 1)}, {"coins", store.GetInt("coins")}});
      return store.Values();
    }();
    if (KeyValueStore(saveDir, quiet_).Values() != values) {
      std::fprintf(stderr, "the save did not read back as it was written\n");
      std::abort();
    }
    for (const auto& entry : fs::directory_iterator(saveDir)) fs::remove_all(entry.path());
  }

  fs::path dir_;
  std::unique_ptr<App> app_;
  Log quiet_;
};

FuzzWorld* world = nullptr;

}  // namespace
}  // namespace tg

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static tg::FuzzWorld world;
  tg::world = &world;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto kind = static_cast<tg::Kind>(data[0] % static_cast<uint8_t>(tg::Kind::Count));
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  // An error may quote the input, so an input that spells the library's id
  // itself would look like a raw library message.
  if (text.find("[json.exception.") != std::string_view::npos) return 0;
  tg::world->Run(kind, text);
  return 0;
}
