// The states an Animator can be in: one procedural clip per state, named,
// with the state entered first. A resource, authored in
// data/resources/animators/<name>.json:
//
//   {"defaultState": "idle", "states": [ <clip>, <clip>, ... ]}
//
// (clips as described in AnimationClip.h; a state's name is its clip's name).
#pragma once

#include <string>
#include <vector>

#include "platform/render/AnimationClip.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

class AnimatorController : public Resource {
  TG_RECORD(AnimatorController)

 public:
  std::string defaultState;
  std::vector<AnimationClip> states;

  // nullptr when there is no state of that name.
  const AnimationClip* Find(const std::string& state) const;
};

}  // namespace tg
