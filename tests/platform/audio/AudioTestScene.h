// A headless engine with audio installed and one empty scene, for the tests
// of the audio components and the clip loader.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/InstallAudio.h"
#include "platform/scene/Engine.h"

namespace tg::test {

struct AudioTestScene {
  AudioTestScene() {
    engine.SetLogSink([this](LogLevel, const std::string& line) { log.push_back(line); });
    audio = &InstallAudio(engine, AudioOutput::Headless);
    scene = &engine.SetScene(std::make_unique<Scene>(engine, "audio test"));
  }

  Engine engine;
  std::vector<std::string> log;
  AudioDevice* audio = nullptr;
  Scene* scene = nullptr;
};

}  // namespace tg::test
