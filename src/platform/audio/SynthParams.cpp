#include "platform/audio/SynthParams.h"

#include <array>
#include <utility>

namespace tg {
namespace {

constexpr std::array<std::pair<Waveform, const char*>, 5> kNames{{
    {Waveform::Sine, "sine"},
    {Waveform::Square, "square"},
    {Waveform::Saw, "saw"},
    {Waveform::Triangle, "triangle"},
    {Waveform::Noise, "noise"},
}};

}  // namespace

bool ParseWaveform(std::string_view name, Waveform& out) {
  for (const auto& [w, n] : kNames) {
    if (name == n) {
      out = w;
      return true;
    }
  }
  return false;
}

const char* WaveformName(Waveform w) {
  for (const auto& [x, n] : kNames)
    if (x == w) return n;
  return "?";
}

}  // namespace tg
