/*
 * Generates clips from parameter sets and measures the samples themselves: length, peak, fades and
 * frequency. Make turns parameters into a clip and reports a refusal as a test failure, while the
 * range test calls the synthesizer directly because there a refusal is expected. Peak and
 * Crossings reduce a clip to one number, so the tests need no stored reference audio.
 */
#include "platform/audio/Synthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tg {
namespace {

// Samples are widened to int before the absolute value, because the magnitude of -32768 does not
// fit in 16 bits.
int Peak(const AudioClip& c) {
  int peak = 0;
  for (int16_t s : c.Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// Sign changes in samples [from, to): twice the frequency times the span.
int Crossings(const AudioClip& c, size_t from, size_t to) {
  // Starts one past from, as each sample is compared with the one before it. Zero counts as
  // positive, so a wave touching zero from above adds no crossing.
  int n = 0;
  for (size_t i = from + 1; i < to; ++i)
    if ((c.Samples()[i - 1] < 0) != (c.Samples()[i] < 0)) ++n;
  return n;
}

// Uses the enum value as an index, so the names table must follow the order of the enumerators.
const char* Name(Waveform w) { return EnumNames<Waveform>::names[static_cast<size_t>(w)]; }

// Callers use the result without a null check, so pass only parameters that the synthesizer
// accepts.
ClipPtr Make(const SynthParams& p) {
  std::string error;
  ClipPtr clip = Synthesize("fx", p, error);
  EXPECT_TRUE(clip) << error;
  return clip;
}

TEST(Synthesizer, SameParametersGiveTheSameSamples) {
  for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle, Waveform::Noise}) {
    const SynthParams p{.waveform = w, .startFrequency = 300, .endFrequency = 900, .vibratoDepth = 0.1f,
                        .vibratoRate = 12, .seed = 42};
    // Two separate syntheses are compared, so state carried over from one call to the next would
    // show as a difference.
    EXPECT_EQ(Make(p)->Samples(), Make(p)->Samples()) << Name(w);
  }
  SynthParams other{.waveform = Waveform::Noise, .seed = 42};
  // Kept by value, since the clip it comes from is a temporary that ends with this statement.
  const auto first = Make(other)->Samples();
  other.seed = 43;
  EXPECT_NE(first, Make(other)->Samples());
}

TEST(Synthesizer, HasTheRequestedLengthAndPeak) {
  struct Case {
    Waveform waveform;
    float duration, volume;
    int sampleRate;
  };
  for (const Case& c : {Case{Waveform::Square, 0.25f, 0.5f, 44100}, Case{Waveform::Sine, 0.1f, 1.0f, 22050},
                        Case{Waveform::Saw, 1.0f, 0.3f, 8000}, Case{Waveform::Triangle, 0.05f, 0.8f, 48000},
                        Case{Waveform::Noise, 0.3f, 0.6f, 44100}}) {
    SCOPED_TRACE(Name(c.waveform));
    // Equal start and end frequencies switch the sweep off, and the short fades leave most of the
    // sound at full level, so the peak depends on volume alone.
    ClipPtr clip = Make({.waveform = c.waveform, .startFrequency = 200, .endFrequency = 200,
                         .duration = c.duration, .attack = 0.005f, .decay = 0.01f, .volume = c.volume,
                         .sampleRate = c.sampleRate});
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->SampleRate(), c.sampleRate);
    // For example, 0.25 s at 44100 Hz must give 11025 frames.
    EXPECT_EQ(clip->FrameCount(), static_cast<size_t>(std::lround(c.duration * c.sampleRate)));
    EXPECT_NEAR(clip->Length(), c.duration, 1.0f / c.sampleRate);
    // The peak must lie within the top tenth below the requested level. Volume 0.5 allows 14745 to
    // 16384. The slack is for waveforms whose samples need not land on the crest.
    EXPECT_LE(Peak(*clip), std::lround(c.volume * 32767));
    EXPECT_GE(Peak(*clip), std::lround(c.volume * 32767 * 0.9));
  }
  // A square wave sits at full amplitude between the fades.
  EXPECT_EQ(Peak(*Make({.waveform = Waveform::Square, .volume = 0.5f})), std::lround(0.5f * 32767));
}

TEST(Synthesizer, FadesInAndOut) {
  ClipPtr clip = Make({.waveform = Waveform::Square, .duration = 0.2f, .attack = 0.05f, .decay = 0.05f, .volume = 1});
  const auto& s = clip->Samples();
  EXPECT_EQ(s.front(), 0);
  // The last sample need not be exactly zero, only below one hundredth of full scale, which is
  // 327.
  EXPECT_LT(std::abs(static_cast<int>(s.back())), 32767 / 100);
  EXPECT_LT(std::abs(static_cast<int>(s[clip->SampleRate() / 100])), 32767 / 2);  // 10 ms into a 50 ms attack
}

TEST(Synthesizer, FadesLongerThanTheSoundShareIt) {
  // The fades ask for 0.4 s in a sound of 0.1 s. Both shrink to a quarter, giving 0.075 s of
  // attack and 0.025 s of decay.
  ClipPtr clip = Make({.waveform = Waveform::Square, .duration = 0.1f, .attack = 0.3f, .decay = 0.1f, .volume = 1});
  EXPECT_EQ(clip->FrameCount(), 4410u);
  // The attack gets three quarters of the sound: full level is reached only there.
  EXPECT_GT(Peak(*clip), 32767 * 0.95);
}

TEST(Synthesizer, SweepsFromStartToEndFrequency) {
  ClipPtr clip = Make({.waveform = Waveform::Sine, .startFrequency = 200, .endFrequency = 2000, .duration = 1,
                       .attack = 0, .decay = 0, .sampleRate = 40000});
  // f(t) = 200 + 1800 t: 29 cycles in the first 0.1 s, 191 in the last.
  EXPECT_NEAR(Crossings(*clip, 0, 4000), 2 * 29, 3);
  // Integrating the frequency from 0.9 s to 1 s gives 200 * 0.1 + 900 * (1 - 0.81) = 191 cycles,
  // each with two sign changes. The tolerance of 3 covers cycles cut at the edges of the window.
  EXPECT_NEAR(Crossings(*clip, 36000, 40000), 2 * 191, 3);
}

TEST(Synthesizer, RefusesParametersOutOfRange) {
  struct Case {
    const char* what;
    SynthParams params;
    const char* error;
  };
  // Each case alters one field and leaves the others at their defaults, so the refusal can be
  // blamed on that field. NaN has its own case because every ordered comparison with it is false,
  // and a plain too-small-or-too-large test would let it pass.
  const Case cases[] = {
      {"zero duration", {.duration = 0}, "duration"},
      {"too long", {.duration = 60}, "duration"},
      {"NaN duration", {.duration = std::nanf("")}, "duration"},
      {"negative frequency", {.startFrequency = -5}, "frequency"},
      {"ultrasonic end", {.endFrequency = 50000}, "frequency"},
      {"negative attack", {.attack = -1}, "attack"},
      {"loud", {.volume = 1.5f}, "volume"},
      {"vibrato depth", {.vibratoDepth = 2}, "vibrato"},
      {"sample rate", {.sampleRate = 100}, "sample rate"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Synthesize("bad", c.params, error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
}  // namespace tg
