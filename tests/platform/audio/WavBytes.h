// Builds WAV files in memory for the audio tests, so every case states the
// exact bytes it feeds the decoder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tg::test {

// The defaults describe 16-bit mono. bitsPerSample changes only what the header claims: DataChunk
// writes two bytes per sample regardless.
struct WavLayout {
  uint16_t formatTag = 1;  // PCM
  uint16_t channels = 1;
  uint32_t sampleRate = 22050;
  uint16_t bitsPerSample = 16;
};

// Low byte first, as WAV requires, whatever the host's byte order: 0x1234 becomes 34 12.
inline void PutU16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& b, uint32_t v) {
  PutU16(b, static_cast<uint16_t>(v));
  PutU16(b, static_cast<uint16_t>(v >> 16));
}
// Reads exactly four characters, which is why "fmt " carries a trailing space.
inline void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

inline std::vector<uint8_t> FormatChunk(const WavLayout& w) {
  std::vector<uint8_t> b;
  PutTag(b, "fmt ");
  // Size of the fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
  PutU32(b, 16);
  PutU16(b, w.formatTag);
  PutU16(b, w.channels);
  PutU32(b, w.sampleRate);
  // Bytes per frame over all channels: 16-bit stereo gives 2 * 16 / 8 = 4.
  const uint16_t blockAlign = static_cast<uint16_t>(w.channels * w.bitsPerSample / 8);
  PutU32(b, w.sampleRate * blockAlign);
  PutU16(b, blockAlign);
  PutU16(b, w.bitsPerSample);
  return b;
}

inline std::vector<uint8_t> DataChunk(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> b;
  PutTag(b, "data");
  PutU32(b, static_cast<uint32_t>(samples.size() * 2));
  for (int16_t s : samples) PutU16(b, static_cast<uint16_t>(s));
  return b;
}

// RIFF header around the given chunks, in order.
inline std::vector<uint8_t> Riff(const std::vector<std::vector<uint8_t>>& chunks) {
  std::vector<uint8_t> body;
  PutTag(body, "WAVE");
  // Chunks are copied unchanged, so one of odd size must bring its own pad byte.
  for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
  std::vector<uint8_t> b;
  PutTag(b, "RIFF");
  // Counts the WAVE tag and the chunks, but not the RIFF tag or this field.
  PutU32(b, static_cast<uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

inline std::vector<uint8_t> Wav(const WavLayout& w, const std::vector<int16_t>& samples) {
  return Riff({FormatChunk(w), DataChunk(samples)});
}

}  // namespace tg::test
