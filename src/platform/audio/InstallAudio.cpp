/*
 * Makes one AudioDevice the engine's audio service and hooks its update into the frame loop. Both
 * lambdas hold the engine by reference, so it must outlive them.
 */
#include "platform/audio/InstallAudio.h"

#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"

namespace tg {

AudioDevice& InstallAudio(Engine& engine, AudioOutput output) {
  auto device = std::make_shared<AudioDevice>(AudioDeviceDef{
      .output = output,
      .log = [&engine](const std::string& line) { engine.LogWarning(line); },
  });
  // Taken before the move empties `device`; the returned reference is valid only as long as
  // something still owns the device.
  AudioDevice& ref = *device;
  engine.SetService<AudioDevice>(std::move(device));
  // Looked up each frame: a test may swap in a device of its own.
  engine.resources.RegisterLoader<AudioClip>(&LoadAudioClip);
  engine.types.Add<AudioSource>();
  engine.types.Add<AudioListener>();
  engine.beforeFrame.push_back([&engine] {
    if (AudioDevice* audio = engine.FindService<AudioDevice>())
      audio->Update(engine.time.frameCount, engine.time.unscaledTime);
  });
  return ref;
}

}  // namespace tg
