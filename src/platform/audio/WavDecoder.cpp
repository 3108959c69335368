/*
 * Walks the chunks of a WAV file in memory and turns the first data chunk into an AudioClip.
 * DecodeWav checks the file header, then steps from chunk to chunk, checking each size before
 * touching the body. ReadFormat must have accepted a format chunk before the samples can be read,
 * because the frame size depends on it. Other chunks are skipped, and every refusal sets `error`
 * and returns null.
 */
#include "platform/audio/WavDecoder.h"

#include <cstring>
#include <optional>

namespace tg {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Built byte by byte, so the result is little-endian on any host and `p` needs no alignment: 0x34,
// 0x12 reads as 0x1234.
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
// Compares exactly four bytes without looking for a terminator; the caller makes sure they are
// there.
bool IsTag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct Format {
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t bitsPerSample = 0;
};

// Reads the "fmt " chunk; an empty result means the sample format is not ours.
std::optional<Format> ReadFormat(std::span<const uint8_t> chunk, std::string& error) {
  // The last field read below, bits per sample, ends at byte 16.
  if (chunk.size() < 16) {
    error = "format chunk is too short";
    return std::nullopt;
  }
  uint16_t tag = ReadU16(&chunk[0]);
  // The extensible header carries the real format tag in its sub-format GUID.
  if (tag == kFormatExtensible && chunk.size() >= 26) tag = ReadU16(&chunk[24]);
  Format f{ReadU16(&chunk[2]), ReadU32(&chunk[4]), ReadU16(&chunk[14])};
  if (tag != kFormatPcm) {
    error = "not PCM (format tag " + std::to_string(tag) + ")";
  } else if (f.bitsPerSample != 16) {
    error = std::to_string(f.bitsPerSample) + "-bit samples, only 16-bit is supported";
  } else if (f.channels != 1 && f.channels != 2) {
    error = std::to_string(f.channels) + " channels, only mono and stereo are supported";
  } else if (f.sampleRate == 0) {
    error = "sample rate is 0";
  } else {
    return f;
  }
  return std::nullopt;
}

}  // namespace

std::shared_ptr<AudioClip> DecodeWav(const std::string& name, std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() < 12 || !IsTag(&bytes[0], "RIFF") || !IsTag(&bytes[8], "WAVE")) {
    error = "not a RIFF/WAVE file";
    return nullptr;
  }
  std::optional<Format> format;
  size_t at = 12;
  // Fewer than 8 bytes left cannot hold a chunk header, so such a tail is ignored rather than
  // refused.
  while (at + 8 <= bytes.size()) {
    const uint8_t* header = &bytes[at];
    const size_t size = ReadU32(header + 4);
    const size_t body = at + 8;
    // The loop condition guarantees body <= bytes.size(), so the subtraction cannot wrap, whereas
    // body + size could where size_t is 32 bits.
    if (size > bytes.size() - body) {
      error = "chunk '" + std::string(reinterpret_cast<const char*>(header), 4) + "' is truncated";
      return nullptr;
    }
    std::span<const uint8_t> chunk = bytes.subspan(body, size);
    if (IsTag(header, "fmt ")) {
      format = ReadFormat(chunk, error);
      if (!format) return nullptr;
    } else if (IsTag(header, "data")) {
      if (!format) {
        error = "data chunk before the format chunk";
        return nullptr;
      }
      // Two bytes per channel: a stereo frame is 4 bytes, so a 10-byte data chunk is refused.
      const size_t frameBytes = 2u * format->channels;
      if (chunk.empty() || chunk.size() % frameBytes != 0) {
        error = chunk.empty() ? "no samples" : "data chunk is not a whole number of frames";
        return nullptr;
      }
      std::vector<int16_t> samples(chunk.size() / 2);
      for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(ReadU16(&chunk[2 * i]));
      return std::make_shared<AudioClip>(name, static_cast<int>(format->sampleRate), format->channels,
                                         std::move(samples));
    }
    // A 5-byte chunk with its body at 20 puts the next header at 26. If the final pad byte is
    // absent, `at` passes the end and the loop stops.
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  error = format ? "no data chunk" : "no format chunk";
  return nullptr;
}

}  // namespace tg
