// A headless engine with the render module installed and an empty scene,
// for the component tests of this folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/InstallRender.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tg::test {

struct RenderTestScene {
  RenderTestScene() {
    engine.SetLogSink([this](LogLevel, const std::string& line) { log.push_back(line); });
    InstallRender(engine, {.headless = true, .width = 540, .height = 960});
    scene = &engine.SetScene(std::make_unique<Scene>(engine, "render test"));
  }

  void Frame() { engine.Frame(1.0f / 60); }
  Screen& GetScreen() { return engine.Service<Screen>(); }

  Engine engine;
  Scene* scene = nullptr;
  std::vector<std::string> log;
};

}  // namespace tg::test
