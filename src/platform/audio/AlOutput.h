// AlOutput: the OpenAL Soft side of the audio device (private to the module).
//
// Owns one OpenAL device and context, a fixed pool of sources (one per voice
// slot of the AudioDevice) and the buffers uploaded from clips. Opening
// keeps OpenAL's and ALSA's own diagnostics out of the terminal unless the
// player asked for them with ALSOFT_LOGLEVEL. Several outputs may live at
// once (tests do this); each call makes its own context current.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/PlayDef.h"
#include "platform/core/Math.h"

namespace tg {

class AlOutput {
 public:
  // The system's default output device. Null with `error` set when there is
  // none (no sound card, no sound server).
  static std::unique_ptr<AlOutput> OpenDefault(int voices, std::string& error);
  // A device with no hardware behind it that mixes only when Render is
  // called: the whole OpenAL path, deterministic, on any machine.
  static std::unique_ptr<AlOutput> OpenLoopback(int voices, int sampleRate, std::string& error);

  ~AlOutput();
  AlOutput(const AlOutput&) = delete;
  AlOutput& operator=(const AlOutput&) = delete;

  // Starts `clip` on the source of `voice`, replacing what it played.
  // False when the clip could not be uploaded.
  bool Start(int voice, const ClipPtr& clip, const PlayDef& def);
  // Stops the voice and lets go of its buffer.
  void Stop(int voice);
  bool IsDone(int voice) const;
  void SetListener(Vec3 position, Quat rotation);
  // Loopback only: mixes the next `frames` stereo frames (interleaved).
  std::vector<int16_t> Render(int frames);

 private:
  AlOutput(ALCdevice* device, bool loopback) : device_(device), loopback_(loopback) {}
  static std::unique_ptr<AlOutput> Finish(std::unique_ptr<AlOutput> out, const ALCint* attributes,
                                          int voices, std::string& error);
  void MakeCurrent() const;
  ALuint BufferFor(const ClipPtr& clip);
  void DropUnusedBuffers();

  struct CachedBuffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  bool loopback_ = false;
  std::vector<ALuint> sources_;
  std::unordered_map<const AudioClip*, CachedBuffer> buffers_;
};

}  // namespace tg
