/*
 * Plays sounds through audio sources in a headless engine and checks what the audio device
 * recorded, so nothing has to be heard. The fixture combines the shared audio scene with one
 * entity carrying a source and a half-second clip. Tests set fields on the source or move its
 * entity, start a sound, then read the device's count of playing sounds and its list of recent
 * plays. Those that depend on destruction, elapsed time or the listener run engine frames before
 * they look. Log lines are captured too, so a refused play can be told from a silent one.
 */
#include "platform/audio/AudioSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AudioTestScene.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/Synthesizer.h"
#include "platform/scene/Entity.h"
#include "platform/scene/JsonDump.h"

namespace tg {
namespace {

using ::testing::HasSubstr;

// Drops the error text, so a refusal by the synthesizer would reach the test only as a null clip.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds) {
  std::string error;
  return Synthesize(name, {.duration = seconds}, error);
}

class AudioSourceTest : public ::testing::Test, protected test::AudioTestScene {
 protected:
  // The scene base is constructed before these members, so scene is already set here. gun must
  // stay declared ahead of source, because members initialise in declaration order and source is
  // added to gun.
  AudioSourceTest() : gun(scene->CreateEntity("gun")), source(gun.AddComponent<AudioSource>()) {}

  Entity& gun;
  AudioSource& source;
  std::shared_ptr<AudioClip> shot = Tone("shot", 0.5f);
};

TEST_F(AudioSourceTest, OneShotsCarryThePitchSetOnTheSourceAndOverlap) {
  source.pitch = 1.15f;
  source.PlayOneShot(shot);
  source.pitch = 0.85f;
  source.volume = 0.5f;
  source.PlayOneShot(shot, 0.5f);

  // Two sounds at once show that the second one-shot did not replace the first.
  EXPECT_EQ(audio->PlayingCount(), 2);
  EXPECT_TRUE(source.IsPlaying());
  ASSERT_EQ(audio->RecentPlays().size(), 2u);
  // The first play keeps 1.15 although the field was changed afterwards: pitch is taken when the
  // sound starts.
  EXPECT_FLOAT_EQ(audio->RecentPlays()[0].pitch, 1.15f);
  EXPECT_FLOAT_EQ(audio->RecentPlays()[1].pitch, 0.85f);
  // The source's volume multiplies the one given to the call: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(audio->RecentPlays()[1].volume, 0.25f);
  EXPECT_FALSE(audio->RecentPlays()[1].spatial);
  EXPECT_TRUE(log.empty());
}

TEST_F(AudioSourceTest, PlayRestartsTheSourcesOwnClipButNotItsOneShots) {
  source.clip = Tone("engine", 1.0f);
  source.PlayOneShot(shot);
  source.Play();
  source.Play();
  // One one-shot plus one engine clip. Had the second Play stacked instead of restarting, the
  // count would be 3.
  EXPECT_EQ(audio->PlayingCount(), 2);
  // Stop reaches further than Play does: it silences the one-shot as well as the source's own
  // clip.
  source.Stop();
  EXPECT_EQ(audio->PlayingCount(), 0);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceStopsItsSounds) {
  source.PlayOneShot(shot);
  source.SetEnabled(false);
  EXPECT_EQ(audio->PlayingCount(), 0);

  source.SetEnabled(true);
  // A new sound is needed here, since disabling already brought the count to zero and the check
  // after Destroy would otherwise prove nothing.
  source.PlayOneShot(shot);
  scene->Destroy(gun);
  engine.Frame(0.01f);
  EXPECT_EQ(audio->PlayingCount(), 0);
}

TEST_F(AudioSourceTest, ClipAtAPointOutlivesTheEntityThatDied) {
  gun.SetPosition({3, 0, 7});
  AudioSource::PlayClipAtPoint(engine, shot, gun.Position(), 0.7f);
  scene->Destroy(gun);
  // The frame lasts 0.01 s against a clip of 0.5 s, so the sound cannot have ended by itself when
  // it is counted.
  engine.Frame(0.01f);
  EXPECT_EQ(audio->PlayingCount(), 1);
  const PlayRecord& r = audio->RecentPlays().back();
  EXPECT_TRUE(r.spatial);
  EXPECT_EQ(r.position, Vec3(3, 0, 7));
  EXPECT_FLOAT_EQ(r.volume, 0.7f);
}

TEST_F(AudioSourceTest, ASpatialSourcePlaysWhereItsEntityIs) {
  source.spatial = true;
  gun.SetPosition({-2, 1, 4});
  source.PlayOneShot(shot);
  EXPECT_TRUE(audio->RecentPlays().back().spatial);
  EXPECT_EQ(audio->RecentPlays().back().position, Vec3(-2, 1, 4));
}

TEST_F(AudioSourceTest, AMissingClipIsOneLogLineNamingTheEntity) {
  source.PlayOneShot(nullptr);
  source.Play();
  AudioSource::PlayClipAtPoint(engine, nullptr, {});
  // Three calls give exactly three lines, in call order. The last call is static and has no entity
  // to name.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_THAT(log[0], HasSubstr("\"gun\""));
  EXPECT_THAT(log[0], HasSubstr("PlayOneShot without a clip"));
  EXPECT_THAT(log[1], HasSubstr("Play without a clip"));
  EXPECT_THAT(log[2], HasSubstr("PlayClipAtPoint without a clip"));
  EXPECT_TRUE(audio->RecentPlays().empty());
}

TEST_F(AudioSourceTest, PlaysAreStampedWithTheFrameAndEndOnRealTime) {
  engine.Frame(0.05f);
  source.PlayOneShot(shot);
  EXPECT_EQ(audio->RecentPlays().back().frame, engine.time.frameCount);
  engine.time.timeScale = 0;  // a paused game still lets sounds run out
  // Six frames of 0.1 s make 0.6 s, longer than the 0.5 s clip, while the time scale of 0 holds
  // game time still.
  for (int i = 0; i < 6; ++i) engine.Frame(0.1f);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, FieldsLoadFromTheDataAndClipsByResourceName) {
  engine.resources.Add<AudioClip>("shot", shot);
  // Supplies the loader with real resources only. Entity and template lookups give null and layers
  // give -1, which suffices because the fields loaded here refer to nothing but a clip.
  struct NoEntities : LoadContext {
    explicit NoEntities(Resources& r) : resources(r) {}
    Entity* ResolveEntity(const std::string&) override { return nullptr; }
    Entity* ResolveTemplate(const std::string&) override { return nullptr; }
    Resources& GetResources() override { return resources; }
    int LayerFromName(const std::string&) override { return -1; }
    Resources& resources;
  } context(engine.resources);

  const TypeInfo& type = *engine.types.Find("AudioSource");
  // 1.25 and 0.5 are exact in binary, so the dump can be compared for equality after passing
  // through float.
  const Json data = Json::parse(R"({"clip": "shot", "pitch": 1.25, "volume": 0.5, "spatial": true})");
  LoadFields(type, &source, data, context);
  EXPECT_EQ(source.clip, shot);
  EXPECT_FLOAT_EQ(source.pitch, 1.25f);
  EXPECT_FLOAT_EQ(source.volume, 0.5f);
  EXPECT_TRUE(source.spatial);
  EXPECT_EQ(DumpFields(type, &source), data);

  const AudioSource fresh;
  EXPECT_EQ(DumpFields(type, &fresh), Json::parse(R"({"clip": null, "pitch": 1, "volume": 1, "spatial": false})"));
}

TEST_F(AudioSourceTest, TheListenerFollowsItsEntity) {
  Entity& camera = scene->CreateEntity("Main Camera");
  camera.AddComponent<AudioListener>();
  camera.SetPosition({0, 10, -5});
  camera.SetRotation(FromEuler({30, 0, 0}));
  // The listener's pose is read only after a frame has run, as the entity was moved outside one.
  engine.Frame(0.02f);
  EXPECT_EQ(audio->ListenerPosition(), Vec3(0, 10, -5));
  EXPECT_LT(Angle(audio->ListenerRotation(), FromEuler({30, 0, 0})), 0.01f);
}

}  // namespace
}  // namespace tg
