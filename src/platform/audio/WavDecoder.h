// Reading sound effects from RIFF/WAVE files.
//
// The game's WAV clips are 16-bit PCM, mono or stereo, at any sample rate.
// Anything else (another sample format, a truncated or garbled file) is
// refused with one readable reason instead of a clip, so the loader can log
// it and the game plays silence for that sound.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/AudioClip.h"

namespace tg {

// Decodes a whole WAV file held in memory. Returns null and sets `error` when
// the bytes are not a 16-bit PCM mono/stereo WAV.
std::shared_ptr<AudioClip> DecodeWav(const std::string& name, std::span<const uint8_t> bytes, std::string& error);

}  // namespace tg
