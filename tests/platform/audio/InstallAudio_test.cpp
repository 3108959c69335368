/*
 * Installs audio for a real output device while no sound driver is available, and checks that the
 * game carries on silently. One engine goes through the whole sequence: installation, the single
 * warning, registration of types and loader, then a few frames with plays. The log sink has to be
 * set before installation, or the warning would be missed.
 */
#include "platform/audio/InstallAudio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "NoSoundDrivers.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synthesizer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"

namespace tg {
namespace {

TEST(InstallAudio, WithoutASoundCardTheGameLogsOneWarningAndPlaysOn) {
  // Stops here if the environment variable could not be set, before any attempt to open the
  // machine's own device.
  ASSERT_TRUE(test::kNoSoundDrivers);
  Engine engine;
  std::vector<std::pair<LogLevel, std::string>> log;
  engine.SetLogSink([&](LogLevel level, const std::string& line) { log.emplace_back(level, line); });
  AudioDevice& audio = InstallAudio(engine, AudioOutput::Device);
  EXPECT_EQ(&engine.Service<AudioDevice>(), &audio);
  EXPECT_TRUE(audio.IsSilent());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].first, LogLevel::Warning);
  EXPECT_THAT(log[0].second, ::testing::HasSubstr("without sound"));

  // Components and the clip loader must be registered even without sound, or scenes that mention
  // them could not load.
  ASSERT_TRUE(engine.types.Find("AudioSource"));
  ASSERT_TRUE(engine.types.Find("AudioListener"));
  EXPECT_TRUE(engine.resources.HasLoader(typeid(AudioClip)));

  Scene& scene = engine.SetScene(std::make_unique<Scene>(engine, "level"));
  AudioSource& source = scene.CreateEntity("vehicle").AddComponent<AudioSource>();
  std::string error;
  for (int frame = 0; frame < 3; ++frame) {
    engine.Frame(0.02f);
    source.PlayOneShot(Synthesize("equip", {}, error));
  }
  // Plays are still recorded on a silent device. Each follows its frame, so the third carries
  // frame number 3.
  EXPECT_EQ(audio.RecentPlays().size(), 3u);
  EXPECT_EQ(audio.RecentPlays().back().frame, 3);
  // Still the one warning from installation: playing without sound adds no line per call.
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
}  // namespace tg
