/*
 * Renders a SynthParams recipe into 16-bit mono samples, one at a time. Check runs first, and the
 * loop relies on its limits. Each pass shapes the oscillator's value with the fade envelope,
 * stores it, then advances the phase by the current frequency. The phase and the held noise value
 * carry over from sample to sample, so samples must be made in order.
 */
#include "platform/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tg {
namespace {

// Small, fixed generator so a noise effect sounds the same on every platform.
class NoiseSequence {
 public:
  // Xorshift can never leave state 0, so a zero seed would give a constant sequence; a fixed
  // non-zero value replaces it.
  explicit NoiseSequence(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483647.5 - 1.0;
  }

 private:
  uint32_t state_;
};

bool InRange(double v, double lo, double hi) { return v >= lo && v <= hi; }  // false for NaN

// Gives the reason for the first value that fails, or an empty string when all pass. The limits
// also bound the work: 10 s at 192000 Hz is 1,920,000 samples.
std::string Check(const SynthParams& p) {
  if (!InRange(p.duration, 1e-3, kMaxSynthSeconds))
    return "duration " + std::to_string(p.duration) + " s is outside 0.001.." +
           std::to_string(kMaxSynthSeconds);
  if (!InRange(p.startFrequency, 1, 20000) || !InRange(p.endFrequency, 1, 20000))
    return "frequency is outside 1..20000 Hz";
  if (!InRange(p.attack, 0, kMaxSynthSeconds) || !InRange(p.decay, 0, kMaxSynthSeconds))
    return "attack and decay must be 0.." + std::to_string(kMaxSynthSeconds) + " s";
  if (!InRange(p.volume, 0, 1)) return "volume " + std::to_string(p.volume) + " is outside 0..1";
  if (!InRange(p.vibratoDepth, 0, 0.99) || !InRange(p.vibratoRate, 0, 1000))
    return "vibrato depth must be 0..0.99 and rate 0..1000 Hz";
  if (!InRange(p.sampleRate, 8000, 192000))
    return "sample rate " + std::to_string(p.sampleRate) + " is outside 8000..192000";
  return {};
}

double Oscillator(Waveform w, double phase, double noise) {
  switch (w) {
    case Waveform::Sine: return std::sin(2.0 * std::numbers::pi * phase);
    case Waveform::Square: return phase < 0.5 ? 1.0 : -1.0;
    case Waveform::Saw: return 2.0 * phase - 1.0;
    // Phase 0 gives -1, 0.25 gives 0, 0.5 gives the peak of 1, and 0.75 is back at 0.
    case Waveform::Triangle: return 1.0 - 4.0 * std::abs(phase - 0.5);
    case Waveform::Noise: return noise;
  }
  return 0.0;
}

}  // namespace

std::shared_ptr<AudioClip> Synthesize(const std::string& name, const SynthParams& p, std::string& error) {
  error = Check(p);
  if (!error.empty()) return nullptr;

  const double rate = p.sampleRate;
  const size_t count = std::max<size_t>(1, static_cast<size_t>(std::lround(p.duration * rate)));
  // Recomputed from the rounded count, so the sweep and the fade-out fit the samples really
  // written.
  const double length = static_cast<double>(count) / rate;
  // When the fades are longer than the sound they share it in proportion.
  double attack = p.attack, decay = p.decay;
  if (attack + decay > length) {
    // An attack of 0.3 and a decay of 0.1 in a 0.2 s sound give k = 0.5, so they become 0.15 and
    // 0.05.
    const double k = length / (attack + decay);
    attack *= k;
    decay *= k;
  }
  const double peak = static_cast<double>(p.volume) * 32767.0;

  NoiseSequence noiseSequence(p.seed);
  double noise = noiseSequence.Next();
  double phase = 0.0;
  std::vector<int16_t> samples(count);
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double remaining = length - t;
    double envelope = 1.0;
    if (attack > 0 && t < attack) envelope = t / attack;
    if (decay > 0 && remaining < decay) envelope = std::min(envelope, remaining / decay);

    const double value = Oscillator(p.waveform, phase, noise);
    // Clamping before scaling keeps the result within -32767..32767, so the cast to 16 bits cannot
    // overflow.
    samples[i] = static_cast<int16_t>(std::lround(std::clamp(value * envelope, -1.0, 1.0) * peak));

    double frequency = p.startFrequency + (p.endFrequency - p.startFrequency) * (t / length);
    if (p.vibratoDepth > 0)
      frequency *= 1.0 + p.vibratoDepth * std::sin(2.0 * std::numbers::pi * p.vibratoRate * t);
    // Adding up steps, rather than computing phase from t, keeps the wave continuous while the
    // frequency changes. At 441 Hz and 44100 samples per second each step is 0.01, a cycle of 100
    // samples.
    phase += frequency / rate;
    if (phase >= 1.0) {
      // One step can span several cycles: 20000 Hz with full vibrato at a rate of 8000 adds up to
      // 4.975, so subtracting 1 would not be enough.
      phase -= std::floor(phase);
      noise = noiseSequence.Next();  // noise holds one value per cycle: its pitch follows the sweep
    }
  }
  return std::make_shared<AudioClip>(name, p.sampleRate, 1, std::move(samples));
}

}  // namespace tg
