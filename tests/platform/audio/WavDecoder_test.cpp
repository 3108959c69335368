/*
 * Feeds the WAV decoder files built in memory and checks either the clip or the reason for
 * refusing it. Valid input covers mono, stereo and a chunk the decoder has no use for. Broken
 * input comes from a table of cases, each paired with a fragment of the expected message, and from
 * cutting a valid file at every length. A refusal means a null clip together with a filled error
 * string.
 */
#include "platform/audio/WavDecoder.h"

#include <gtest/gtest.h>

#include "WavBytes.h"

namespace tg {
namespace {

using test::Wav;
using test::WavLayout;

TEST(WavDecoder, ReadsMonoAndStereoPcm) {
  // Holds both 16-bit extremes, and its six values divide evenly into one or two channels.
  const std::vector<int16_t> samples{0, 1000, -1000, 32767, -32768, 7};
  for (uint16_t channels : {1, 2}) {
    std::string error;
    ClipPtr clip = DecodeWav("hit", Wav({.channels = channels, .sampleRate = 8000}, samples), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Name(), "hit");
    EXPECT_EQ(clip->Channels(), channels);
    EXPECT_EQ(clip->SampleRate(), 8000);
    EXPECT_EQ(clip->Samples(), samples);
    // The same six samples make six mono frames or three stereo ones, so length in seconds follows
    // frames, not samples.
    EXPECT_EQ(clip->FrameCount(), samples.size() / channels);
    EXPECT_FLOAT_EQ(clip->Length(), static_cast<float>(samples.size() / channels) / 8000.0f);
  }
}

TEST(WavDecoder, SkipsUnknownChunksIncludingOddSizedOnes) {
  std::vector<uint8_t> list;
  test::PutTag(list, "LIST");
  // The declared size is 3 although four bytes follow, because RIFF leaves the pad byte out of the
  // size. A decoder that skipped only three would start the next chunk header on the pad byte.
  test::PutU32(list, 3);
  list.insert(list.end(), {'a', 'b', 'c', 0});  // pad byte after an odd chunk
  std::string error;
  // Placed between format and data, so the decoder has to step over it to reach the samples.
  ClipPtr clip = DecodeWav("x", test::Riff({test::FormatChunk({}), list, test::DataChunk({5, 6})}), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->Samples(), (std::vector<int16_t>{5, 6}));
}

// error is a fragment looked for inside the message, not the whole text.
struct BadWav {
  const char* what;
  std::vector<uint8_t> bytes;
  const char* error;
};

std::vector<BadWav> BadWavs() {
  const std::vector<uint8_t> good = Wav({}, {1, 2, 3, 4});
  // Leaves 5 of the 8 sample bytes while the chunk header still promises 8.
  std::vector<uint8_t> cutShort(good.begin(), good.end() - 3);
  std::vector<uint8_t> garbage(64);
  // A fixed pattern keeps failures repeatable. It starts 11, 48, 85, so it does not begin with the
  // RIFF tag.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 37 + 11);
  std::vector<uint8_t> riffGarbage = test::Riff({});
  // The pattern now stands where a chunk header belongs. Its bytes 4 to 7 read as a size of about
  // 250 million, far more than what is left.
  riffGarbage.insert(riffGarbage.end(), garbage.begin(), garbage.end());
  return {
      {"empty", {}, "not a RIFF/WAVE file"},
      {"garbage", garbage, "not a RIFF/WAVE file"},
      {"garbage after the header", riffGarbage, "truncated"},
      {"data cut short", cutShort, "chunk 'data' is truncated"},
      {"8-bit", Wav({.bitsPerSample = 8}, {1, 2}), "8-bit samples"},
      {"float", Wav({.formatTag = 3, .bitsPerSample = 32}, {1, 2}), "not PCM"},
      {"six channels", Wav({.channels = 6}, {1, 2, 3, 4, 5, 6}), "6 channels"},
      {"no samples", Wav({}, {}), "no samples"},
      {"half a stereo frame", Wav({.channels = 2}, {1, 2, 3}), "whole number of frames"},
      {"no data chunk", test::Riff({test::FormatChunk({})}), "no data chunk"},
      {"data before format", test::Riff({test::DataChunk({1}), test::FormatChunk({})}), "before the format"},
  };
}

TEST(WavDecoder, RefusesBrokenFilesWithAReason) {
  for (const BadWav& c : BadWavs()) {
    std::string error;
    EXPECT_FALSE(DecodeWav("bad", c.bytes, error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
}

// No prefix of a valid file decodes: each one is refused with a reason.
TEST(WavDecoder, EveryTruncationIsRefused) {
  const std::vector<uint8_t> good = Wav({.channels = 2}, {1, 2, 3, 4, 5, 6});
  // The file has 56 bytes, so lengths 0 to 55 are tried. A cut between frames must fail too: 52
  // bytes hold two complete stereo frames, but the data chunk still declares three.
  for (size_t n = 0; n < good.size(); ++n) {
    std::string error;
    EXPECT_FALSE(DecodeWav("cut", std::span(good.data(), n), error)) << n << " bytes";
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace tg
