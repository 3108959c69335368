/*
 * Plays clips on a fixed set of voices, with or without a real output behind them. Play picks a
 * slot, frees it, starts the output and returns an id made of slot and generation; Stop and
 * IsPlaying accept that id only while the same play still holds the slot. Update moves the clock
 * and releases finished voices, so it has to be called regularly. Without an output the end of a
 * sound is worked out from that clock, so game logic that waits for a sound still works in
 * silence.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AlOutput.h"
#include "platform/scene/JsonDump.h"

namespace tg {
namespace {

constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 10.0f;

}  // namespace

AudioDevice::AudioDevice(AudioDeviceDef def) : def_(std::move(def)) {
  // At least one voice must exist, because PickSlot always returns an index that Play then uses.
  def_.voices = std::max(def_.voices, 1);
  voices_.resize(static_cast<size_t>(def_.voices));
  if (def_.output == AudioOutput::Headless) return;

  std::string error;
  output_ = def_.output == AudioOutput::Loopback
                ? AlOutput::OpenLoopback(def_.voices, def_.loopbackRate, error)
                : AlOutput::OpenDefault(def_.voices, error);
  // A failed opening is not fatal: output_ stays null and the device behaves as if it were
  // headless.
  if (!output_ && def_.log) def_.log("audio: " + error + "; the game runs without sound");
}

AudioDevice::~AudioDevice() = default;

VoiceId AudioDevice::Play(const ClipPtr& clip, const PlayDef& request) {
  if (!clip) {
    if (def_.log) def_.log("audio: a sound was played without a clip");
    return {};
  }
  // This check comes before the clamps because std::clamp hands a NaN back unchanged.
  if (!std::isfinite(request.pitch) || !std::isfinite(request.volume)) {
    if (def_.log) def_.log("audio: '" + clip->Name() + "' played with a pitch or volume that is not a number");
    return {};
  }
  PlayDef def = request;
  def.pitch = std::clamp(def.pitch, kMinPitch, kMaxPitch);
  def.volume = std::clamp(def.volume, 0.0f, 1.0f);
  // The play is recorded before the output is tried, with the clamped values, so the list also
  // holds plays the output then refused.
  Remember(clip, def);

  const size_t slot = PickSlot();
  // The slot is emptied first, so a failed Start leaves it free and the id of a sound that was cut
  // off no longer matches.
  Release(slot);
  if (output_ && !output_->Start(static_cast<int>(slot), clip, def)) {
    if (def_.log) def_.log("audio: '" + clip->Name() + "' could not be handed to the sound device");
    return {};
  }
  Voice& v = voices_[slot];
  v.clip = clip;
  // Raising the generation makes older ids for this slot stale. The first play gets 1, which
  // leaves 0 to mean no voice.
  v.generation += 1;
  v.startOrder = ++playCount_;
  // Pitch also changes speed: a 3 second clip at pitch 2 started at time 10 ends at 11.5. The
  // pitch clamp keeps the divisor above zero.
  v.endTime = now_ + clip->Length() / def.pitch;
  return VoiceId{static_cast<uint32_t>(slot), v.generation};
}

// A stale or empty id does nothing, so a late Stop cannot silence a newer sound in the same slot.
void AudioDevice::Stop(VoiceId id) {
  if (Find(id)) Release(id.slot);
}

bool AudioDevice::IsPlaying(VoiceId id) const {
  const Voice* v = Find(id);
  return v && !HasEnded(*v, id.slot);
}

int AudioDevice::PlayingCount() const {
  int n = 0;
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].clip && !HasEnded(voices_[i], i)) ++n;
  return n;
}

void AudioDevice::SetListener(Vec3 position, Quat rotation) {
  listenerPosition_ = position;
  listenerRotation_ = rotation;
  if (output_) output_->SetListener(position, rotation);
}

// The clock is set before the sweep because HasEnded compares against it when there is no output.
void AudioDevice::Update(int64_t frame, double unscaledTime) {
  frame_ = frame;
  now_ = unscaledTime;
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].clip && HasEnded(voices_[i], i)) Release(i);
}

Json AudioDevice::DumpState() const {
  Json plays = Json::array();
  for (const PlayRecord& r : recentPlays_) {
    Json p = {{"clip", r.clip}, {"pitch", r.pitch}, {"volume", r.volume}, {"frame", r.frame}};
    if (r.spatial) p["position"] = DumpValue(r.position);
    plays.push_back(std::move(p));
  }
  return {{"silent", IsSilent()},
          {"playing", PlayingCount()},
          {"listener", {{"position", DumpValue(listenerPosition_)}, {"rotation", DumpValue(listenerRotation_)}}},
          {"recentPlays", std::move(plays)}};
}

std::vector<int16_t> AudioDevice::RenderLoopback(int frames) {
  return output_ ? output_->Render(frames) : std::vector<int16_t>{};
}

// A real output is asked directly, since its playback need not keep step with the game's clock.
bool AudioDevice::HasEnded(const Voice& v, size_t slot) const {
  return output_ ? output_->IsDone(static_cast<int>(slot)) : now_ >= v.endTime;
}

// A free or finished voice if there is one, else the one playing longest.
size_t AudioDevice::PickSlot() {
  // If all voices are busy with start orders 7, 3 and 5, slot 1 is taken over, cutting off its
  // sound.
  size_t oldest = 0;
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (!voices_[i].clip || HasEnded(voices_[i], i)) return i;
    if (voices_[i].startOrder < voices_[oldest].startOrder) oldest = i;
  }
  return oldest;
}

void AudioDevice::Release(size_t slot) {
  Voice& v = voices_[slot];
  if (!v.clip) return;
  // The output lets go of its buffer before the clip reference is dropped, since dropping it may
  // free the clip.
  if (output_) output_->Stop(static_cast<int>(slot));
  v.clip.reset();
}

const AudioDevice::Voice* AudioDevice::Find(VoiceId id) const {
  if (id.generation == 0 || id.slot >= voices_.size()) return nullptr;
  const Voice& v = voices_[id.slot];
  return v.clip && v.generation == id.generation ? &v : nullptr;
}

void AudioDevice::Remember(const ClipPtr& clip, const PlayDef& def) {
  if (def_.recentPlays == 0) return;
  // The oldest record leaves once the limit is reached, so the list never grows past
  // def_.recentPlays.
  if (recentPlays_.size() == def_.recentPlays) recentPlays_.pop_front();
  recentPlays_.push_back(PlayRecord{clip->Name(), def.pitch, def.volume, def.spatial, def.position, frame_});
}

}  // namespace tg
