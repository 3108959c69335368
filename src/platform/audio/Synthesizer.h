// Turning authored SynthParams into a playable clip (mono, 16-bit).
//
// Called once per sound at load. Parameters out of range (a non-positive
// duration, a frequency outside 1..20000 Hz, a volume outside 0..1, ...)
// are refused with one readable reason so the loader can log it.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthParams.h"

namespace tg {

// The longest effect we synthesise; longer sounds belong in WAV files.
inline constexpr float kMaxSynthSeconds = 10.0f;

std::shared_ptr<AudioClip> Synthesize(const std::string& name, const SynthParams& params, std::string& error);

}  // namespace tg
