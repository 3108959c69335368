/*
 * Drives AudioDevice with a real device that cannot open, headless, and in a loopback that hands
 * back the mixed samples. In silence voices end on the clock passed to Update, so the tests set
 * the time themselves; in loopback a sound advances as frames are rendered. The fixture collects
 * the log lines, and the tests check them along with the recent plays and the voice ids.
 */
#include "platform/audio/AudioDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "NoSoundDrivers.h"
#include "platform/audio/Synthesizer.h"
#include "platform/scene/JsonDump.h"

namespace tg {
namespace {

ClipPtr Tone(const std::string& name, float seconds) {
  std::string error;
  ClipPtr clip = Synthesize(name, {.waveform = Waveform::Square, .duration = seconds, .volume = 0.8f}, error);
  EXPECT_TRUE(clip) << error;
  return clip;
}

class AudioDeviceTest : public ::testing::Test {
 protected:
  AudioDeviceDef Def(AudioOutput output) {
    // The callback holds this fixture, so a device made from it must be destroyed first. The one
    // in LoopbackTest is, since members of a derived class go before log.
    return {.output = output, .log = [this](const std::string& line) { log.push_back(line); }};
  }
  std::vector<std::string> log;
  ClipPtr shot = Tone("shot", 0.5f);
};

TEST_F(AudioDeviceTest, WithoutADeviceTheGameGoesOnInSilence) {
  ASSERT_TRUE(test::kNoSoundDrivers);
  AudioDevice audio(Def(AudioOutput::Device));
  EXPECT_TRUE(audio.IsSilent());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_THAT(log[0], ::testing::HasSubstr("without sound"));

  // The frame number given here is stamped on the plays that follow, hence the 7 below.
  audio.Update(7, 1.0);
  audio.SetListener({1, 2, 3}, kIdentity);
  const VoiceId a = audio.Play(shot, {.pitch = 1.2f});
  const VoiceId b = audio.Play(shot, {.volume = 0.5f, .spatial = true, .position = {4, 5, 6}});
  EXPECT_TRUE(audio.IsPlaying(a));
  EXPECT_TRUE(audio.IsPlaying(b));
  EXPECT_EQ(log.size(), 1u);

  ASSERT_EQ(audio.RecentPlays().size(), 2u);
  const PlayRecord& first = audio.RecentPlays()[0];
  EXPECT_EQ(first.clip, "shot");
  EXPECT_FLOAT_EQ(first.pitch, 1.2f);
  EXPECT_FALSE(first.spatial);
  EXPECT_EQ(first.frame, 7);
  const PlayRecord& second = audio.RecentPlays()[1];
  EXPECT_FLOAT_EQ(second.volume, 0.5f);
  EXPECT_TRUE(second.spatial);
  EXPECT_EQ(second.position, Vec3(4, 5, 6));
  EXPECT_EQ(audio.ListenerPosition(), Vec3(1, 2, 3));
}

TEST_F(AudioDeviceTest, HeadlessNeverOpensADeviceAndSaysNothing) {
  AudioDevice audio(Def(AudioOutput::Headless));
  EXPECT_TRUE(audio.IsSilent());
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(audio.Play(shot).generation != 0);
  EXPECT_EQ(audio.RecentPlays().size(), 1u);
  EXPECT_TRUE(audio.RenderLoopback(64).empty());
}

// Opening the real default device, whatever the machine has, leaves the
// player's terminal clean. Runs in a fresh process with OpenAL's usual drivers.
TEST_F(AudioDeviceTest, OpeningTheDeviceKeepsTheTerminalClean) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The variables are cleared before the device opens, since OpenAL reads them when it starts. The
  // last argument is matched against what the child process wrote to stderr.
  EXPECT_EXIT(
      {
        unsetenv("ALSOFT_DRIVERS");
        unsetenv("ALSOFT_LOGLEVEL");
        AudioDevice audio(AudioDeviceDef{});
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), ::testing::IsEmpty());
}

TEST_F(AudioDeviceTest, SilentOneShotsOverlapAndEndOnTheClock) {
  AudioDevice audio(Def(AudioOutput::Headless));
  audio.Update(1, 10.0);
  // Started at 10.0, the slow shot ends at 10.5 and the fast one at 10.25, so 10.3 falls between
  // the two ends and 10.6 after both.
  const VoiceId slow = audio.Play(shot);
  const VoiceId fast = audio.Play(shot, {.pitch = 2});  // half as long: 0.25 s
  EXPECT_NE(slow, fast);
  EXPECT_EQ(audio.PlayingCount(), 2);

  audio.Update(2, 10.3);
  EXPECT_TRUE(audio.IsPlaying(slow));
  EXPECT_FALSE(audio.IsPlaying(fast));
  audio.Update(3, 10.6);
  EXPECT_EQ(audio.PlayingCount(), 0);
}

TEST_F(AudioDeviceTest, AFullPoolGivesTheOldestVoiceToTheNewSound) {
  AudioDeviceDef def = Def(AudioOutput::Headless);
  // Two slots for three sounds: the third takes the slot of the first, and the generation is what
  // sets their ids apart.
  def.voices = 2;
  AudioDevice audio(def);
  const VoiceId first = audio.Play(shot);
  const VoiceId second = audio.Play(shot);
  const VoiceId third = audio.Play(shot);
  EXPECT_FALSE(audio.IsPlaying(first));
  EXPECT_TRUE(audio.IsPlaying(second));
  EXPECT_TRUE(audio.IsPlaying(third));
  EXPECT_EQ(third.slot, first.slot);

  audio.Stop(first);  // stale: must not touch the sound now in its slot
  EXPECT_TRUE(audio.IsPlaying(third));
  audio.Stop(third);
  EXPECT_FALSE(audio.IsPlaying(third));
  EXPECT_EQ(audio.PlayingCount(), 1);
}

TEST_F(AudioDeviceTest, BadRequestsLogOneLineAndPlayNothing) {
  AudioDevice audio(Def(AudioOutput::Headless));
  // A null clip and a pitch or volume that is not finite are refused with one line each and leave
  // no play record.
  EXPECT_EQ(audio.Play(nullptr), VoiceId{});
  EXPECT_EQ(audio.Play(shot, {.pitch = std::nanf("")}), VoiceId{});
  EXPECT_EQ(audio.Play(shot, {.volume = INFINITY}), VoiceId{});
  EXPECT_EQ(log.size(), 3u);
  EXPECT_TRUE(audio.RecentPlays().empty());
  EXPECT_EQ(audio.PlayingCount(), 0);

  // Finite values out of range are pulled in instead: pitch 0 becomes 0.05 and volume 3 becomes 1.
  audio.Play(shot, {.pitch = 0, .volume = 3});
  EXPECT_FLOAT_EQ(audio.RecentPlays().back().pitch, 0.05f);
  EXPECT_FLOAT_EQ(audio.RecentPlays().back().volume, 1.0f);
}

TEST_F(AudioDeviceTest, KeepsOnlyTheLatestPlays) {
  AudioDeviceDef def = Def(AudioOutput::Headless);
  def.recentPlays = 3;
  AudioDevice audio(def);
  for (int frame = 1; frame <= 5; ++frame) {
    audio.Update(frame, frame);
    audio.Play(shot);
  }
  // Of frames 1 to 5 the last three stay, oldest at the front: 3, 4, 5.
  ASSERT_EQ(audio.RecentPlays().size(), 3u);
  EXPECT_EQ(audio.RecentPlays().front().frame, 3);
  EXPECT_EQ(audio.RecentPlays().back().frame, 5);
}

TEST_F(AudioDeviceTest, DumpsItsStateForTheStateDump) {
  AudioDevice audio(Def(AudioOutput::Headless));
  audio.Update(4, 0);
  audio.SetListener({0, 1, 2}, kIdentity);
  audio.Play(shot, {.pitch = 2});
  audio.Play(shot, {.spatial = true, .position = {1, 0, 0}});
  // Plays are listed oldest first. The position is written for the spatial one alone, and the
  // identity rotation shows as zero angles.
  EXPECT_EQ(audio.DumpState(), Json::parse(R"({
    "silent": true, "playing": 2,
    "listener": {"position": [0, 1, 2], "rotation": [0, 0, 0]},
    "recentPlays": [
      {"clip": "shot", "pitch": 2, "volume": 1, "frame": 4},
      {"clip": "shot", "pitch": 1, "volume": 1, "frame": 4, "position": [1, 0, 0]}]})"));
}

// The OpenAL path itself, mixed on demand without hardware.
class LoopbackTest : public AudioDeviceTest {
 protected:
  static constexpr int kRate = 44100;

  // The device is made here and not in a constructor because ASSERT macros need a void function to
  // return from; a failure here also keeps the test body from running.
  void SetUp() override {
    AudioDeviceDef def = Def(AudioOutput::Loopback);
    def.loopbackRate = kRate;
    audio = std::make_unique<AudioDevice>(def);
    ASSERT_FALSE(audio->IsSilent()) << (log.empty() ? "" : log[0]);
  }

  // Mean absolute level of the left and right channels over the next frames.
  std::pair<double, double> Levels(int frames) {
    // Rendering moves the mix on by that many frames, so Levels also serves to let time pass.
    // Samples alternate left and right, one of each per frame, which makes frames the divisor.
    const std::vector<int16_t> mix = audio->RenderLoopback(frames);
    double left = 0, right = 0;
    for (size_t i = 0; i + 1 < mix.size(); i += 2) {
      left += std::abs(mix[i]);
      right += std::abs(mix[i + 1]);
    }
    return {left / frames, right / frames};
  }

  std::unique_ptr<AudioDevice> audio;
};

TEST_F(LoopbackTest, PlaysAndEndsWhenTheClipIsMixed) {
  const auto [quietL, quietR] = Levels(512);
  EXPECT_LT(quietL + quietR, 4);  // only the mixer's dither

  const VoiceId v = audio->Play(shot);
  // A tenth of a second leaves the half-second clip still playing; the further half second below
  // brings the total to 0.6 s, past its end.
  const auto [left, right] = Levels(kRate / 10);
  EXPECT_GT(left, 1000);
  EXPECT_NEAR(left, right, left * 0.05);  // a non-spatial sound is centred
  EXPECT_TRUE(audio->IsPlaying(v));

  Levels(kRate / 2);
  EXPECT_FALSE(audio->IsPlaying(v));
  // The clock passed is 0, so the voice ended because its audio was mixed and not because time ran
  // out.
  audio->Update(1, 0);
  EXPECT_EQ(audio->PlayingCount(), 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(LoopbackTest, OneShotsOverlapAndPitchShortensThem) {
  const VoiceId slow = audio->Play(shot);
  const VoiceId fast = audio->Play(shot, {.pitch = 2});
  EXPECT_EQ(audio->PlayingCount(), 2);
  Levels(kRate * 3 / 10);  // 0.3 s: past the 0.25 s of the fast one
  EXPECT_TRUE(audio->IsPlaying(slow));
  EXPECT_FALSE(audio->IsPlaying(fast));
}

TEST_F(LoopbackTest, SpatialSoundsAreHeardFromTheListener) {
  struct Case {
    const char* what;
    Quat listener;
    bool louderRight;
  };
  const ClipPtr hum = Tone("hum", 0.3f);
  for (const Case& c : {Case{"facing +Z", kIdentity, true}, Case{"turned around", FromEuler({0, 180, 0}), false}}) {
    // Facing +Z, the listener has +X on its right, the mirror of OpenAL's right-handed axes, and
    // half a turn about Y puts the same sound on its left.
    audio->SetListener({0, 0, 0}, c.listener);
    audio->Play(hum, {.spatial = true, .position = {5, 0, 0}});
    const auto [left, right] = Levels(kRate / 10);
    EXPECT_EQ(right > 2 * left, c.louderRight) << c.what << ": " << left << " / " << right;
    EXPECT_EQ(left > 2 * right, !c.louderRight) << c.what;
    // Half a second outlasts the 0.3 s hum, so the next case starts in silence.
    Levels(kRate / 2);
  }
}

TEST_F(LoopbackTest, FarSoundsAreQuieter) {
  const ClipPtr hum = Tone("hum", 0.3f);
  audio->Play(hum, {.spatial = true, .position = {0, 0, 2}});
  const auto [nearL, nearR] = Levels(kRate / 10);
  Levels(kRate / 2);
  // Both sounds are straight ahead, so distance alone changes the level: at 40 units it must be
  // under a fifth of that at 2.
  audio->Play(hum, {.spatial = true, .position = {0, 0, 40}});
  const auto [farL, farR] = Levels(kRate / 10);
  EXPECT_LT(farL + farR, (nearL + nearR) / 5);
}

}  // namespace
}  // namespace tg
