/*
 * Writes small sound files into a temporary data folder and loads them by name through the
 * engine's resources, from wav bytes or from JSON parameters for the synthesizer. Loaded clips are
 * compared with known numbers or with the synthesizer called directly. Broken files have to end in
 * a DataError, whose text LoadError hands back for the checks.
 */
#include "platform/audio/AudioClipLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "AudioTestScene.h"
#include "WavBytes.h"
#include "platform/audio/Synthesizer.h"

namespace tg {
namespace {

using ::testing::HasSubstr;

// Sound files written into a data folder of the test's own.
class AudioClipLoaderTest : public ::testing::Test, protected test::AudioTestScene {
 protected:
  AudioClipLoaderTest() {
    // The process id and test name keep tests that run side by side out of each other's folder,
    // which the destructor deletes.
    dataDir = std::filesystem::temp_directory_path() /
              ("tg-audio-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dataDir / "resources" / "sounds");
    engine.resources.dataDir = dataDir;
  }
  ~AudioClipLoaderTest() override { std::filesystem::remove_all(dataDir); }

  void Write(const std::string& file, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary, so it is flushed and closed before the next statement can load
    // the file.
    std::ofstream(dataDir / "resources" / "sounds" / file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void Write(const std::string& file, const std::string& text) { Write(file, std::vector<uint8_t>(text.begin(), text.end())); }

  // The DataError text of loading `name`, empty when it loads.
  std::string LoadError(const std::string& name) {
    // DataError alone is caught; another exception fails the test.
    try {
      engine.resources.Load<AudioClip>(name);
    } catch (const DataError& e) {
      return e.what();
    }
    return {};
  }

  std::filesystem::path dataDir;
};

TEST_F(AudioClipLoaderTest, LoadsAWavFileByNameOnce) {
  // Four samples over two channels make two frames.
  Write("coin.wav", test::Wav({.channels = 2, .sampleRate = 11025}, {1, -1, 2, -2}));
  std::shared_ptr<AudioClip> clip = engine.resources.Load<AudioClip>("coin");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "coin");
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->SampleRate(), 11025);
  EXPECT_EQ(clip->FrameCount(), 2u);
  // The second load gives back the same object, not an equal copy.
  EXPECT_EQ(engine.resources.Load<AudioClip>("coin"), clip);
}

TEST_F(AudioClipLoaderTest, SynthesisesASoundFileWithItsParameters) {
  Write("zap.sound.json",
        R"({"waveform": "saw", "startFrequency": 880, "endFrequency": 220, "duration": 0.15,
            "attack": 0, "decay": 0.05, "volume": 0.4, "vibratoDepth": 0.05, "vibratoRate": 20,
            "seed": 9, "sampleRate": 22050})");
  std::shared_ptr<AudioClip> clip = engine.resources.Load<AudioClip>("zap");
  ASSERT_TRUE(clip);
  std::string error;
  // The same parameters given directly must yield the same samples one for one, which also needs
  // the synthesis to be repeatable.
  const auto expected = Synthesize("zap", {.waveform = Waveform::Saw, .startFrequency = 880, .endFrequency = 220,
                                           .duration = 0.15f, .attack = 0, .decay = 0.05f, .volume = 0.4f,
                                           .vibratoDepth = 0.05f, .vibratoRate = 20, .seed = 9, .sampleRate = 22050},
                                error);
  EXPECT_EQ(clip->Samples(), expected->Samples());
  EXPECT_EQ(clip->Name(), "zap");
}

TEST_F(AudioClipLoaderTest, AFieldLeftOutKeepsItsDefault) {
  Write("blip.sound.json", R"({"duration": 0.05})");
  std::shared_ptr<AudioClip> clip = engine.resources.Load<AudioClip>("blip");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->SampleRate(), SynthParams{}.sampleRate);
  // Adding 0.5 before the cut to an integer rounds to the nearest frame: 0.05 s at 11025 Hz would
  // be 551.25 and give 551.
  EXPECT_EQ(clip->FrameCount(), static_cast<size_t>(0.05 * SynthParams{}.sampleRate + 0.5));
}

TEST_F(AudioClipLoaderTest, BrokenSoundsAreDataErrorsNamingTheFile) {
  // The file stops inside the RIFF size field.
  Write("cut.wav", std::vector<uint8_t>{'R', 'I', 'F', 'F', 1, 2});
  Write("text.sound.json", "volume = 1");
  Write("odd.sound.json", R"({"loudness": 1})");
  Write("pulse.sound.json", R"({"waveform": "pulse"})");
  Write("long.sound.json", R"({"duration": 120})");
  struct Case {
    const char* name;
    std::vector<const char*> mentions;
  };
  // No file is written for the first case, so its error has to name both files that could have
  // held the sound.
  const Case cases[] = {
      {"missing", {"no sound \"missing\"", "missing.wav", "missing.sound.json"}},
      {"cut", {"cut.wav", "not a RIFF/WAVE file"}},
      {"text", {"text.sound.json", "not valid JSON"}},
      {"odd", {"odd.sound.json", "unknown field \"loudness\""}},
      {"pulse", {"pulse.sound.json", "\"waveform\"", "\"sine\""}},
      {"long", {"long.sound.json", "duration"}},
  };
  for (const Case& c : cases) {
    // A sound that loads after all gives an empty text, which fails each of the checks below.
    const std::string error = LoadError(c.name);
    for (const char* m : c.mentions) EXPECT_THAT(error, HasSubstr(m)) << c.name;
  }
}

}  // namespace
}  // namespace tg
