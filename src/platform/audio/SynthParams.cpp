/*
 * Ties the keys of a sound file to the SynthParams members, so a string changed here no longer
 * matches existing files. Ranges are not checked here; Synthesize does that before using the
 * values.
 */
#include "platform/audio/SynthParams.h"

namespace tg {

void SynthParams::Describe(TypeBuilder<SynthParams>& t) {
  t.Name("SynthParams")
      .Field("waveform", &SynthParams::waveform)
      .Field("startFrequency", &SynthParams::startFrequency)
      .Field("endFrequency", &SynthParams::endFrequency)
      .Field("duration", &SynthParams::duration)
      .Field("attack", &SynthParams::attack)
      .Field("decay", &SynthParams::decay)
      .Field("volume", &SynthParams::volume)
      .Field("vibratoDepth", &SynthParams::vibratoDepth)
      .Field("vibratoRate", &SynthParams::vibratoRate)
      .Field("seed", &SynthParams::seed)
      .Field("sampleRate", &SynthParams::sampleRate);
}

}  // namespace tg
