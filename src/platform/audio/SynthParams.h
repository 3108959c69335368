// SynthParams: the authored recipe of a short synthesised sound effect.
//
// A `<name>.sound.json` file in the sound resources holds these fields; the
// loader fills the struct and Synthesize turns it into a clip once, at load.
// One oscillator sweeps linearly from `startFrequency` to `endFrequency`
// over `duration`, optionally wobbled by a vibrato, shaped by a linear
// attack (fade-in) and decay (fade-out at the end), scaled to `volume`.
// The same parameters always give the same samples (noise included: its
// sequence comes from `seed`).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tg {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

struct SynthParams {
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

// Waveform names as authored: "sine", "square", "saw", "triangle", "noise".
bool ParseWaveform(std::string_view name, Waveform& out);
const char* WaveformName(Waveform w);

}  // namespace tg
