// Animator: plays the states of an AnimatorController on the entity's nodes.
//
// Game code switches states by name:
//   anim->Play("idle");               // at once; nothing if already in it
//   anim->CrossFade("attack", 0.1f);  // blend over 0.1 x the current state's length
//   anim->CurrentStateName();         // the state entered last
// A cross-fade blends the pose of the state it leaves (still running) into
// the new state, which starts from its beginning; a cross-fade to the state
// already being faded to is ignored, one to the current state restarts it.
// The pose is applied once per frame after the frame ticks and before the
// late frame ticks (the animator system's pass), so late-frame code sees the
// animated placement. Nodes a state does not animate keep the placement they
// had when the animator first bound them. An unknown state name logs one line
// and changes nothing. The first state is the controller's default state.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/AnimatorController.h"
#include "platform/scene/Component.h"

namespace tg {

class Animator : public Component {
  TG_COMPONENT(Animator)

 public:
  Animator() = default;
  // A clone starts from the default state with its own bindings.
  Animator(const Animator& other);

  std::shared_ptr<AnimatorController> controller;
  float speed = 1;

  void Play(const std::string& state);
  void CrossFade(const std::string& state, float normalizedTransitionDuration);

  const std::string& CurrentStateName() const { return currentState_; }
  bool IsInTransition() const { return previous_ != nullptr; }
  // Seconds played in the current state / its length (past 1 for a state
  // played once and finished; looping states keep counting too).
  float NormalizedTime() const;
  bool HasState(const std::string& state) const;

  // Advances by `deltaTime` and applies the pose (the animator system).
  void Advance(float deltaTime);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  using TrackSet = std::array<const AnimationTrack*, 3>;  // position, rotation, scale
  struct Binding {
    std::string path;
    Ref<Entity> node;
    Vec3 restPosition{0};
    Quat restRotation{1, 0, 0, 0};
    Vec3 restScale{1};
  };
  struct Placement {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };

  void Refresh();
  const AnimationClip* Resolve(const std::string& state, const char* operation);
  void EnsureDefaultState();
  void Bind();
  const std::vector<TrackSet>& TracksOf(const AnimationClip& clip);
  Placement Sample(const AnimationClip& clip, float elapsed, size_t binding);
  void ApplyPose();

  const AnimationClip* current_ = nullptr;
  float currentElapsed_ = 0;
  const AnimationClip* previous_ = nullptr;  // the state faded out of
  float previousElapsed_ = 0;
  float transitionLength_ = 0;
  float transitionElapsed_ = 0;
  std::string currentState_;
  const AnimatorController* boundController_ = nullptr;
  std::vector<Binding> bindings_;
  std::unordered_map<const AnimationClip*, std::vector<TrackSet>> tracks_;
};

}  // namespace tg
