// InstallAudio: plugs the audio module into an engine, once, at start-up.
//
//   InstallAudio(engine, headless ? AudioOutput::Headless : AudioOutput::Device);
//
// Creates the AudioDevice service (its one "no device" line goes to the
// engine log as a warning), registers the clip loader for
// data/resources/sounds/ and the AudioSource and AudioListener component
// types, and advances the device at the start of every frame so that ended
// voices are released and plays carry the frame number.
#pragma once

#include "platform/audio/AudioDevice.h"

namespace tg {

class Engine;

AudioDevice& InstallAudio(Engine& engine, AudioOutput output);

}  // namespace tg
