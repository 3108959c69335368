#include "platform/audio/AlOutput.h"

#include <AL/alext.h>

#include <cstdlib>
#include <mutex>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

namespace tg {
namespace {

#if defined(__linux__) && !defined(__ANDROID__)
// ALSA prints every failed card lookup straight to stderr; on a machine
// without a sound card that is a screenful of noise before the game starts.
// libasound is reached at run time so the game does not need its headers and
// still runs where it is absent.
extern "C" void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) return;
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaMessage);
  // The handle stays open: the handler must outlive every later ALSA call.
}
#else
void SilenceAlsa() {}
#endif

// Runs before the first OpenAL call, which is when OpenAL reads its log level.
// A player who set ALSOFT_LOGLEVEL is debugging sound and sees everything.
void QuietBackends() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (std::getenv("ALSOFT_LOGLEVEL")) return;
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    SilenceAlsa();
  });
}

// Our world is +Z forward (left-handed); OpenAL's listener looks down -Z.
ALfloat ToAlZ(float z) { return -z; }

}  // namespace

std::unique_ptr<AlOutput> AlOutput::OpenDefault(int voices, std::string& error) {
  QuietBackends();
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    error = "no sound output device could be opened";
    return nullptr;
  }
  return Finish(std::unique_ptr<AlOutput>(new AlOutput(device, false)), nullptr, voices, error);
}

std::unique_ptr<AlOutput> AlOutput::OpenLoopback(int voices, int sampleRate, std::string& error) {
  QuietBackends();
  auto open = alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")
                  ? reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
                        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"))
                  : nullptr;
  ALCdevice* device = open ? open(nullptr) : nullptr;
  if (!device) {
    error = "the OpenAL loopback device is not available";
    return nullptr;
  }
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT,           ALC_FREQUENCY,   sampleRate,
                               0};
  return Finish(std::unique_ptr<AlOutput>(new AlOutput(device, true)), attributes, voices, error);
}

std::unique_ptr<AlOutput> AlOutput::Finish(std::unique_ptr<AlOutput> out, const ALCint* attributes,
                                           int voices, std::string& error) {
  out->context_ = alcCreateContext(out->device_, attributes);
  if (!out->context_) {
    error = "the sound device refused an OpenAL context";
    return nullptr;
  }
  out->MakeCurrent();
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  out->sources_.resize(static_cast<size_t>(voices));
  alGetError();
  alGenSources(voices, out->sources_.data());
  if (alGetError() != AL_NO_ERROR) {
    out->sources_.clear();
    error = "the sound device has fewer than " + std::to_string(voices) + " voices";
    return nullptr;
  }
  for (ALuint s : out->sources_) {
    // Near sounds at full volume up to 1 m, then fading with distance.
    alSourcef(s, AL_REFERENCE_DISTANCE, 1.0f);
    alSourcef(s, AL_MAX_DISTANCE, 500.0f);
  }
  return out;
}

AlOutput::~AlOutput() {
  if (context_) {
    MakeCurrent();
    if (!sources_.empty()) {
      alSourceStopv(static_cast<ALsizei>(sources_.size()), sources_.data());
      alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    }
    for (auto& [clip, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  if (device_) alcCloseDevice(device_);
}

void AlOutput::MakeCurrent() const {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

bool AlOutput::Start(int voice, const ClipPtr& clip, const PlayDef& def) {
  MakeCurrent();
  const ALuint source = sources_[static_cast<size_t>(voice)];
  alSourceStop(source);
  const ALuint buffer = BufferFor(clip);
  if (!buffer) return false;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(source, AL_PITCH, def.pitch);
  alSourcef(source, AL_GAIN, def.volume);
  alSourcei(source, AL_SOURCE_RELATIVE, def.spatial ? AL_FALSE : AL_TRUE);
  const Vec3 p = def.spatial ? def.position : Vec3(0.0f);
  alSource3f(source, AL_POSITION, p.x, p.y, ToAlZ(p.z));
  alSourcePlay(source);
  return true;
}

void AlOutput::Stop(int voice) {
  MakeCurrent();
  const ALuint source = sources_[static_cast<size_t>(voice)];
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
}

bool AlOutput::IsDone(int voice) const {
  MakeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(sources_[static_cast<size_t>(voice)], AL_SOURCE_STATE, &state);
  return state != AL_PLAYING && state != AL_PAUSED;
}

void AlOutput::SetListener(Vec3 position, Quat rotation) {
  MakeCurrent();
  const Vec3 at = rotation * kForward;
  const Vec3 up = rotation * kUp;
  const ALfloat orientation[] = {at.x, at.y, ToAlZ(at.z), up.x, up.y, ToAlZ(up.z)};
  alListener3f(AL_POSITION, position.x, position.y, ToAlZ(position.z));
  alListenerfv(AL_ORIENTATION, orientation);
}

std::vector<int16_t> AlOutput::Render(int frames) {
  if (!loopback_ || frames <= 0) return {};
  MakeCurrent();
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
  if (render) render(device_, out.data(), frames);
  return out;
}

ALuint AlOutput::BufferFor(const ClipPtr& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end() && !it->second.clip.expired()) return it->second.buffer;
  DropUnusedBuffers();

  ALuint buffer = 0;
  alGetError();
  alGenBuffers(1, &buffer);
  const auto& samples = clip->Samples();
  alBufferData(buffer, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip->SampleRate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_[clip.get()] = CachedBuffer{clip, buffer};
  return buffer;
}

// A clip nobody holds any more is not attached to a source either (a voice
// keeps its clip until it is stopped), so its buffer can go.
void AlOutput::DropUnusedBuffers() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace tg
