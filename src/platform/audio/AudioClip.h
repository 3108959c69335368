// AudioClip: a sound the game can play, held in memory as 16-bit PCM.
//
// Clips are made once at load, either decoded from a WAV file (DecodeWav) or
// synthesised from parameters authored in the data (Synthesize), and shared
// read-only from then on: the audio device keeps a clip alive while one of
// its voices plays it and uploads its samples to the output at most once.
// As a resource, a clip is named in the data by its file name in
// data/resources/sounds/ (see AudioClipLoader.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/TypeInfo.h"

namespace tg {

class AudioClip : public Resource {
 public:
  // `samples` are interleaved frames of `channels` (1 = mono, 2 = stereo).
  AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

  const std::string& Name() const { return resourceName; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  const std::vector<int16_t>& Samples() const { return samples_; }
  size_t FrameCount() const { return samples_.size() / static_cast<size_t>(channels_); }
  // Seconds the clip lasts at pitch 1.
  float Length() const;

 private:
  int sampleRate_;
  int channels_;
  std::vector<int16_t> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace tg
