// AudioSource: the component that plays sounds for its entity.
//
// Game code finds the source on its own entity and plays clips on it:
//   thisAudio->pitch = soundPitch + engine.random.Range(-0.2f, 0.2f);
//   thisAudio->PlayOneShot(shootSound);      // overlaps earlier shots
// `pitch` and `volume` apply to every sound started afterwards. Play() plays
// the source's own `clip`, restarting it if it was still playing; one-shots
// are independent of it and of each other. Disabling or destroying the
// source stops what it plays, so a sound that must outlive its entity (an
// enemy's death) is placed in the world with PlayClipAtPoint instead.
// A source is heard at the listener unless `spatial` is set, in which case
// its sounds start at the entity's world position.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/scene/Component.h"

namespace tg {

class AudioSource : public Component {
  TG_COMPONENT(AudioSource)

 public:
  std::shared_ptr<AudioClip> clip;
  float pitch = 1.0f;
  float volume = 1.0f;
  bool spatial = false;

  void Play();
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  // Stops everything this source started.
  void Stop();
  bool IsPlaying() const;

  // A one-shot at a world position that belongs to no entity: it plays to
  // its end whatever happens to the entity that caused it.
  static void PlayClipAtPoint(Engine& engine, const std::shared_ptr<AudioClip>& clip, Vec3 position,
                              float volume = 1.0f);

  void OnDisabled() override { Stop(); }

 private:
  VoiceId Start(const std::shared_ptr<AudioClip>& sound, float volumeScale, const char* operation);
  AudioDevice& Device() const;

  VoiceId main_;                   // the voice of Play()
  std::vector<VoiceId> oneShots_;  // still playing as of the last one-shot
};

}  // namespace tg
