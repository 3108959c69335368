// Loading sound clips by name, for the engine's resources.
//
// A clip named "shot" is data/resources/sounds/shot.wav (16-bit PCM) or,
// when there is no such file, data/resources/sounds/shot.sound.json holding
// SynthParams. Registered by InstallAudio; components name clips in their
// fields ("shootSound": "shot") and the resources load each one once.
// A missing or broken sound throws DataError with the file and the reason,
// which the data loader reports as one line.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Resources.h"

namespace tg {

std::shared_ptr<AudioClip> LoadAudioClip(Resources& resources, const std::string& name);

}  // namespace tg
