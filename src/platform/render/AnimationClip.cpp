/*
 * Describes the clip types field by field and evaluates them over time. ClipTime maps elapsed time
 * into the clip, and both Sample methods share one key search, differing only in how they mix the
 * two keys it finds.
 */
#include "platform/render/AnimationClip.h"

#include <cmath>

namespace tg {

void AnimationKey::Describe(TypeBuilder<AnimationKey>& t) {
  t.Name("AnimationKey").Field("time", &AnimationKey::time).Field("value", &AnimationKey::value);
}

void AnimationTrack::Describe(TypeBuilder<AnimationTrack>& t) {
  t.Name("AnimationTrack")
      .Field("node", &AnimationTrack::node)
      .Field("property", &AnimationTrack::property)
      .Field("keys", &AnimationTrack::keys);
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& t) {
  t.Name("AnimationClip")
      .Field("name", &AnimationClip::name)
      .Field("length", &AnimationClip::length)
      .Field("loop", &AnimationClip::loop)
      .Field("tracks", &AnimationClip::tracks);
}

namespace {

// The two keys around `time` and the fraction between them.
template <class F>
auto Between(const std::vector<AnimationKey>& keys, float time, F&& mix) {
  if (keys.empty()) return mix(Vec3(0), Vec3(0), 0.0f);
  if (time <= keys.front().time) return mix(keys.front().value, keys.front().value, 0.0f);
  for (size_t i = 1; i < keys.size(); ++i) {
    // The first later key ends the search, so keys must be in ascending time. Keys at 0 and 0.3
    // sampled at 0.1 give a fraction of one third.
    if (time < keys[i].time) {
      const AnimationKey& a = keys[i - 1];
      const AnimationKey& b = keys[i];
      float span = b.time - a.time;
      return mix(a.value, b.value, span > 0 ? (time - a.time) / span : 1.0f);
    }
  }
  return mix(keys.back().value, keys.back().value, 0.0f);
}

}  // namespace

Vec3 AnimationTrack::SampleVector(float time) const {
  return Between(keys, time, [](Vec3 a, Vec3 b, float f) { return a + (b - a) * f; });
}

Quat AnimationTrack::SampleRotation(float time) const {
  return Between(keys, time, [](Vec3 a, Vec3 b, float f) { return Slerp(FromEuler(a), FromEuler(b), f); });
}

float AnimationClip::ClipTime(float elapsed) const {
  // Also keeps a zero length away from fmod, which would return NaN.
  if (length <= 0) return 0;
  if (!loop) return elapsed < length ? elapsed : length;
  float t = std::fmod(elapsed, length);
  // fmod keeps the sign of elapsed: -0.25 in a clip of length 1 becomes 0.75.
  return t < 0 ? t + length : t;
}

}  // namespace tg
