// Engine: what outlives a scene.
//
// The engine holds the frame time, the one random generator, the component
// type registry (with the execution order), the resources, the screen size,
// the log sink, engine-wide services plugged in by other modules (input,
// store, audio, window, outside services: Service<T>()), and the current
// scene. Components reach it through GetEngine(). The app loop creates one
// Engine, registers types and services, loads the first scene and calls
// Frame() until it is asked to quit.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Random.h"
#include "platform/log/LogLevel.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/scene/TypeRegistry.h"

namespace tg {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time time;
  Random random;
  TypeRegistry types;
  Resources resources;

  // Screen (window or the virtual screen when headless), in pixels.
  int screenWidth = 1080;
  int screenHeight = 1920;

  // Physics layer names, 0..31 (empty: unnamed). "Items" is 14 by convention.
  std::array<std::string, 32> layerNames{};
  int LayerFromName(const std::string& name) const;

  // --- log
  void SetLogSink(std::function<void(LogLevel, const std::string&)> sink) { logSink_ = std::move(sink); }
  void Log(LogLevel level, const std::string& line) const;
  void LogInfo(const std::string& line) const { Log(LogLevel::Info, line); }
  void LogWarning(const std::string& line) const { Log(LogLevel::Warning, line); }
  void LogError(const std::string& line) const { Log(LogLevel::Error, line); }

  // --- services (one object per type, owned by the engine)
  template <class T>
  void SetService(std::shared_ptr<T> service) {
    services_[typeid(T)] = std::move(service);
  }
  template <class T>
  T* FindService() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  // A missing service is a fault of the set-up.
  template <class T>
  T& Service() const {
    if (T* s = FindService<T>()) return *s;
    throw Fault(std::string("no ") + typeid(T).name() + " service");
  }

  // --- scenes
  // Builds a scene by name (set by the data loader).
  using SceneFactory = std::function<std::unique_ptr<Scene>(Engine&, const std::string& name)>;
  void SetSceneFactory(SceneFactory f) { sceneFactory_ = std::move(f); }
  // Loads a scene now, replacing the current one. False (with a log line)
  // when the factory cannot build it. Called during a frame (from a hook),
  // it waits for the end of the frame like LoadScene: the running scene
  // cannot go while its own code runs.
  bool LoadSceneNow(const std::string& name);
  // Replaces the current scene at the end of this frame.
  void LoadScene(const std::string& name) { pendingScene_ = name; }
  Scene* CurrentScene() const { return scene_.get(); }
  // Installs a scene built elsewhere (tests build scenes in code); `scene`
  // must not be null: CloseScene ends the current one without a next.
  Scene& SetScene(std::unique_ptr<Scene> scene);
  // Frees the current scene, if any; afterwards there is none.
  void CloseScene() { scene_.reset(); }

  // One frame of `realDelta` seconds: time, the scene's frame, scene switch.
  // Frame hooks let the app poll input before the scene runs.
  void Frame(float realDelta);
  std::vector<std::function<void()>> beforeFrame;
  std::vector<std::function<void()>> afterFrame;

  // OnQuit on the current scene.
  void Quit();
  // Set when the app should stop (a scene that cannot load, a quit request).
  bool quitRequested = false;
  int exitCode = 0;

 private:
  std::function<void(LogLevel, const std::string&)> logSink_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  SceneFactory sceneFactory_;
  std::unique_ptr<Scene> scene_;
  std::string pendingScene_;
  bool inFrame_ = false;
};

}  // namespace tg
