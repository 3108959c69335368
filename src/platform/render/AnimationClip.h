// A procedural animation clip: keyframed local position, rotation or scale of
// named nodes below the animated entity, authored in data.
//
//   {"name": "attack", "length": 0.6, "loop": false, "tracks": [
//     {"node": "body/arm", "property": "rotation",
//      "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.3, "value": [-80, 0, 0]}]}]}
//
// "node" is a path from the animated entity ("" is the entity itself);
// rotations are Euler degrees. Values between keys are interpolated
// linearly (rotations spherically); before the first key the first value
// holds, after the last the last one.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

enum class AnimatedProperty { Position, Rotation, Scale };

template <>
struct EnumNames<AnimatedProperty> {
  static constexpr std::array<const char*, 3> names{"position", "rotation", "scale"};
};

struct AnimationKey {
  TG_RECORD(AnimationKey)
  float time = 0;
  Vec3 value{0};
};

struct AnimationTrack {
  TG_RECORD(AnimationTrack)
  std::string node;
  AnimatedProperty property = AnimatedProperty::Position;
  std::vector<AnimationKey> keys;

  // Position and scale as given; rotation as Euler degrees.
  Vec3 SampleVector(float time) const;
  Quat SampleRotation(float time) const;
};

struct AnimationClip {
  TG_RECORD(AnimationClip)
  std::string name;
  float length = 1;
  bool loop = true;
  std::vector<AnimationTrack> tracks;

  // Clip time of a state that has played for `elapsed` seconds: wrapped
  // when looping, held at the end otherwise.
  float ClipTime(float elapsed) const;
};

}  // namespace tg
