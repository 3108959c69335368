/*
 * Starts sounds through the engine's AudioDevice service and remembers them only as voice ids: one
 * for Play, a list for one-shots. Both go through Start, which checks the clip and builds the
 * PlayDef from the source's fields. Stop and IsPlaying later hand those ids back to the device.
 * PlayClipAtPoint bypasses all of this and keeps no id, so no source can stop its sound.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"

namespace tg {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Name("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("pitch", &AudioSource::pitch)
      .Field("volume", &AudioSource::volume)
      .Field("spatial", &AudioSource::spatial);
}

AudioDevice& AudioSource::Device() const { return GetEngine().Service<AudioDevice>(); }

void AudioSource::Play() {
  // The old voice stops even if Start then refuses, so Play without a clip ends in silence with an
  // empty main_.
  Device().Stop(main_);
  main_ = Start(clip, 1.0f, "Play");
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  AudioDevice& device = Device();
  // Ids of ended one-shots are dropped on each call, or the list would grow with every shot until
  // Stop.
  std::erase_if(oneShots_, [&](VoiceId v) { return !device.IsPlaying(v); });
  const VoiceId voice = Start(oneShot, volumeScale, "PlayOneShot");
  if (voice.generation != 0) oneShots_.push_back(voice);
}

void AudioSource::Stop() {
  // A source that never played has nothing to stop and may have no device
  // to ask (a disabled template, a test without audio).
  if (main_.generation == 0 && oneShots_.empty()) return;
  AudioDevice& device = Device();
  device.Stop(main_);
  for (VoiceId v : oneShots_) device.Stop(v);
  main_ = {};
  oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
  if (main_.generation == 0 && oneShots_.empty()) return false;
  const AudioDevice& device = Device();
  return device.IsPlaying(main_) ||
         std::any_of(oneShots_.begin(), oneShots_.end(), [&](VoiceId v) { return device.IsPlaying(v); });
}

void AudioSource::PlayClipAtPoint(Engine& engine, const std::shared_ptr<AudioClip>& clip, Vec3 position,
                                  float volume) {
  if (!clip) {
    engine.LogError("PlayClipAtPoint without a clip");
    return;
  }
  engine.Service<AudioDevice>().Play(clip, {.volume = volume, .spatial = true, .position = position});
}

VoiceId AudioSource::Start(const std::shared_ptr<AudioClip>& sound, float volumeScale, const char* operation) {
  if (!sound) {
    GetEngine().LogError("AudioSource on \"" + GetEntity().Path() + "\": " + operation + " without a clip");
    return {};
  }
  // Volume 0.5 with a volumeScale of 0.5 asks for 0.25. The fields are copied here, so later
  // changes reach only later sounds.
  PlayDef def{.pitch = pitch, .volume = volume * volumeScale, .spatial = spatial};
  if (spatial) def.position = GetEntity().Position();
  return Device().Play(sound, def);
}

}  // namespace tg
