// AudioDevice: the engine's sound output, one per run.
//
// The game plays clips through it (usually by way of an AudioSource
// component): every play gets its own voice from a fixed pool, so a new
// one-shot never cuts an earlier one short; when all voices are busy the
// oldest is taken. Spatial sounds are placed in the world and heard from the
// listener (SetListener, normally the main camera's placement).
//
// Without a sound device the game goes on in silence: construction logs one
// line and every call is still accepted. Headless runs never open a device.
// Whatever the output, the last plays are kept (clip, pitch, volume,
// position, frame) for tests and the state dump, and voices end on the
// engine clock passed to Update when nothing is actually mixing them.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/PlayDef.h"
#include "platform/core/Math.h"

namespace tg {

class AlOutput;

enum class AudioOutput {
  Device,    // the system's default output; silence when there is none
  Headless,  // never opens a device
  Loopback,  // OpenAL mixing without hardware, driven by RenderLoopback (tests, offline capture)
};

struct AudioDeviceDef {
  AudioOutput output = AudioOutput::Device;
  std::function<void(const std::string&)> log;  // the engine log; may be empty
  int voices = 32;                              // sounds that can play at once
  size_t recentPlays = 64;                      // length of the kept play history
  int loopbackRate = 44100;                     // frames per second of RenderLoopback
};

// A started sound. Stale once the voice has ended or been taken by a newer
// sound; every call accepts a stale or empty id and does nothing with it.
struct VoiceId {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0: no voice
  bool operator==(const VoiceId&) const = default;
};

struct PlayRecord {
  std::string clip;
  float pitch = 1.0f;
  float volume = 1.0f;
  bool spatial = false;
  Vec3 position{0.0f};
  int64_t frame = 0;
};

class AudioDevice {
 public:
  explicit AudioDevice(AudioDeviceDef def = {});
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // True when nothing reaches a speaker (headless, or no device found).
  bool IsSilent() const { return output_ == nullptr; }

  // Starts `clip` on a free voice. A missing clip or a non-finite pitch or
  // volume logs one line and plays nothing; pitch and volume are clamped to
  // what the mixer can do (pitch 0.05..10, volume 0..1).
  VoiceId Play(const ClipPtr& clip, const PlayDef& def = {});
  void Stop(VoiceId voice);
  bool IsPlaying(VoiceId voice) const;
  int PlayingCount() const;

  void SetListener(Vec3 position, Quat rotation);
  Vec3 ListenerPosition() const { return listenerPosition_; }
  Quat ListenerRotation() const { return listenerRotation_; }

  // Once per frame from the app loop: the frame number stamped on plays and
  // the real (unscaled) time on which silent voices end. Ended voices are
  // released here.
  void Update(int64_t frame, double unscaledTime);

  // Oldest first, at most AudioDeviceDef::recentPlays entries.
  const std::deque<PlayRecord>& RecentPlays() const { return recentPlays_; }
  // {"silent", "playing", "listener": {"position", "rotation"}, "recentPlays": [...]}
  // for the state dump; positions as [x, y, z], rotations as Euler degrees.
  Json DumpState() const;

  // Loopback output only (empty otherwise): mixes the next `frames` stereo
  // frames, interleaved left/right.
  std::vector<int16_t> RenderLoopback(int frames);

 private:
  struct Voice {
    ClipPtr clip;  // set while the voice is in use
    uint32_t generation = 0;
    uint64_t startOrder = 0;
    double endTime = 0;  // engine clock at which a silent voice has ended
  };

  bool HasEnded(const Voice& v, size_t slot) const;
  size_t PickSlot();
  void Release(size_t slot);
  const Voice* Find(VoiceId id) const;
  void Remember(const ClipPtr& clip, const PlayDef& def);

  AudioDeviceDef def_;
  std::unique_ptr<AlOutput> output_;
  std::vector<Voice> voices_;
  std::deque<PlayRecord> recentPlays_;
  uint64_t playCount_ = 0;
  int64_t frame_ = 0;
  double now_ = 0;
  Vec3 listenerPosition_{0.0f};
  Quat listenerRotation_ = kIdentity;
};

}  // namespace tg
