/*
 * Stores the samples of a clip and derives its length from them.
 */
#include "platform/audio/AudioClip.h"

#include <utility>

namespace tg {

// A channel count below 1 becomes 1, which keeps the division in FrameCount valid.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : sampleRate_(sampleRate),
      channels_(channels < 1 ? 1 : channels),
      samples_(std::move(samples)) {
  resourceName = std::move(name);
}

// 44100 stereo samples are 22050 frames, which last 1 second at a rate of 22050. A rate of 0 or
// less gives length 0.
float AudioClip::Length() const {
  return sampleRate_ > 0 ? static_cast<float>(FrameCount()) / static_cast<float>(sampleRate_) : 0.0f;
}

}  // namespace tg
