/*
 * Runs frames and switches scenes. A load requested during a frame only stores a name; Frame
 * carries it out after its last hooks, once no scene code is running. A later request in the same
 * frame replaces an earlier one.
 */
#include "platform/scene/Engine.h"

#include <iostream>

#include "platform/core/Fault.h"

namespace tg {

Engine::Engine() {
  resources.engine = this;
  layerNames[0] = "Default";
}

// Frees the scene while all other engine members still exist.
Engine::~Engine() { scene_.reset(); }

int Engine::LayerFromName(const std::string& name) const {
  for (int i = 0; i < 32; ++i)
    if (!layerNames[i].empty() && layerNames[i] == name) return i;
  return -1;
}

void Engine::Log(LogLevel level, const std::string& line) const {
  if (logSink_) {
    logSink_(level, line);
    return;
  }
  std::cerr << line << "\n";
}

bool Engine::LoadSceneNow(const std::string& name) {
  if (inFrame_) {
    LoadScene(name);
    return true;
  }
  if (!sceneFactory_) {
    LogError("cannot load scene \"" + name + "\": no scene loader");
    return false;
  }
  scene_.reset();  // the old scene goes first, so the new one's managers fill the instance slots
  time.sceneLoadTime = time.time;
  std::unique_ptr<Scene> next;
  std::string reason;
  try {
    next = sceneFactory_(*this, name);
  } catch (const std::exception& e) {
    next.reset();
    reason = std::string(": ") + e.what();
  }
  if (!next) {
    LogError("cannot load scene \"" + name + "\"" + reason);
    // The old scene is already gone, so a failed build leaves none to run and the app is asked to
    // stop with code 1.
    quitRequested = true;
    exitCode = 1;
    return false;
  }
  scene_ = std::move(next);
  return true;
}

Scene& Engine::SetScene(std::unique_ptr<Scene> scene) {
  if (!scene) throw Fault("SetScene needs a scene; CloseScene ends the current one");
  scene_ = std::move(scene);
  time.sceneLoadTime = time.time;
  return *scene_;
}

void Engine::Frame(float realDelta) {
  time.Advance(realDelta);
  inFrame_ = true;
  for (auto& f : beforeFrame) f();
  if (scene_) scene_->Frame();
  for (auto& f : afterFrame) f();
  inFrame_ = false;
  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    // Emptied before loading, so a LoadScene call made while the new scene is built stays pending
    // for the next frame.
    pendingScene_.clear();
    LoadSceneNow(name);
  }
}

void Engine::Quit() {
  if (scene_) scene_->Quit();
}

}  // namespace tg
