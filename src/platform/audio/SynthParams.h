// SynthParams: the authored recipe of a short synthesised sound effect.
//
// A `<name>.sound.json` file in the sound resources holds these fields (any
// left out keep the defaults below), for example
//   {"waveform": "square", "startFrequency": 880, "endFrequency": 220,
//    "duration": 0.15, "decay": 0.1, "volume": 0.4}
// and Synthesize turns them into a clip once, at load. One oscillator sweeps
// linearly from `startFrequency` to `endFrequency` over `duration`,
// optionally wobbled by a vibrato, shaped by a linear attack (fade-in) and
// decay (fade-out at the end), scaled to `volume`. The same parameters
// always give the same samples (noise included: its sequence comes from
// `seed`).
#pragma once

#include <array>
#include <cstdint>

#include "platform/scene/TypeInfo.h"

namespace tg {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

template <>
struct EnumNames<Waveform> {
  static constexpr std::array names{"sine", "square", "saw", "triangle", "noise"};
};

struct SynthParams {
  TG_RECORD(SynthParams)

  Waveform waveform = Waveform::Square;
  float startFrequency = 440.0f;  // Hz at the start
  float endFrequency = 440.0f;    // Hz at the end
  float duration = 0.2f;          // seconds
  float attack = 0.01f;           // seconds of fade-in
  float decay = 0.1f;             // seconds of fade-out before the end
  float volume = 0.5f;            // peak amplitude, 0..1 of full scale
  float vibratoDepth = 0.0f;      // fraction of the frequency, 0 = none
  float vibratoRate = 0.0f;       // vibrato cycles per second
  uint32_t seed = 1;              // noise sequence
  int sampleRate = 44100;
};

}  // namespace tg
