/*
 * Turns playing time into node placements. Advance is the per-frame path: Refresh rebinds if
 * another controller was assigned, EnsureDefaultState picks a state if none is set, the clocks
 * move on, and ApplyPose samples the clips and writes the nodes. Play and CrossFade only switch
 * clip pointers and clocks, so their effect shows at the next Advance. The clip pointers and the
 * keys of tracks_ point into controller->states, which is why Refresh has to run before they are
 * used.
 */
#include "platform/render/Animator.h"

#include "platform/render/AnimatorSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Scene.h"

namespace tg {

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Name("Animator")
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .State("currentState", &Animator::currentState_);
}

// boundController_ stays null in the copy, so its first Refresh sees a difference and binds the
// copy's own nodes instead of sharing the source's.
Animator::Animator(const Animator& o) : Component(o), controller(o.controller), speed(o.speed) {}

void Animator::OnEnabled() {
  GetScene().System<AnimatorSystem>().Add(*this);
  // The default state is readable from the first frame on.
  Refresh();
  EnsureDefaultState();
}

void Animator::OnDisabled() {
  if (auto* s = GetScene().FindSystem<AnimatorSystem>()) s->Remove(*this);
}

void Animator::Refresh() {
  // Compares addresses; with no controller now and none before, both are null and nothing is done.
  if (controller.get() == boundController_) return;
  // A new controller: its states and nodes replace the old ones.
  current_ = previous_ = nullptr;
  currentState_.clear();
  Bind();
}

// Refreshing first makes the returned clip belong to the controller bound now, so callers can
// store the pointer in current_.
const AnimationClip* Animator::Resolve(const std::string& state, const char* operation) {
  Refresh();
  const AnimationClip* clip = controller ? controller->Find(state) : nullptr;
  if (!clip) {
    GetEngine().LogWarning("Animator on " + GetEntity().Path() + " during " + operation + ": no state \"" +
                           state + "\"");
  }
  return clip;
}

bool Animator::HasState(const std::string& state) const { return controller && controller->Find(state); }

void Animator::EnsureDefaultState() {
  if (current_ || !controller || controller->states.empty()) return;
  // A default name that matches no state falls back to the first one, which exists because an
  // empty list has returned above.
  const AnimationClip* first = controller->Find(controller->defaultState);
  current_ = first ? first : &controller->states.front();
  currentElapsed_ = 0;
  currentState_ = current_->name;
}

void Animator::Play(const std::string& state) {
  const AnimationClip* clip = Resolve(state, "Play");
  if (!clip) return;
  // Playing the current state during a fade gets past this check: the fade is cut off and the
  // state restarts at 0.
  if (clip == current_ && !previous_) return;
  current_ = clip;
  currentElapsed_ = 0;
  previous_ = nullptr;
  currentState_ = clip->name;
}

void Animator::CrossFade(const std::string& state, float normalizedTransitionDuration) {
  const AnimationClip* clip = Resolve(state, "CrossFade");
  if (!clip) return;
  // Gives the fade something to leave when no state has been entered yet.
  EnsureDefaultState();
  if (previous_ && clip == current_) return;  // already fading into it
  // A fraction of the state being left, not seconds: 0.1 of a 2 s clip fades over 0.2 s. A result
  // of 0 switches at once, below.
  const float length = current_ ? current_->length * normalizedTransitionDuration : 0;
  if (!current_ || length <= 0) {
    current_ = clip;
    currentElapsed_ = 0;
    previous_ = nullptr;
    currentState_ = clip->name;
    return;
  }
  // During a running fade this replaces the older outgoing state, so at most two clips are ever
  // blended. Its clock is carried over so that it plays on without a jump.
  previous_ = current_;
  previousElapsed_ = currentElapsed_;
  current_ = clip;
  currentElapsed_ = 0;
  transitionLength_ = length;
  transitionElapsed_ = 0;
  currentState_ = clip->name;
}

float Animator::NormalizedTime() const {
  // A clip without length reports 0 instead of dividing by zero.
  return current_ && current_->length > 0 ? currentElapsed_ / current_->length : 0;
}

void Animator::Bind() {
  bindings_.clear();
  tracks_.clear();
  boundController_ = controller.get();
  if (!controller) return;
  std::unordered_map<std::string, size_t> byPath;
  for (const AnimationClip& clip : controller->states)
    for (const AnimationTrack& track : clip.tracks) {
      // One binding per distinct path, shared by all states that animate the node.
      if (byPath.count(track.node)) continue;
      Entity* node = track.node.empty() ? &GetEntity() : GetEntity().Find(track.node);
      if (!node) {
        GetEngine().LogWarning("Animator on " + GetEntity().Path() + ": no node \"" + track.node +
                               "\" for state \"" + clip.name + "\"");
      }
      // A missing node gets a slot too: the warning then comes once per bind, and the second loop
      // finds a valid index for the path. ApplyPose skips the slot.
      byPath[track.node] = bindings_.size();
      Binding b;
      b.path = track.node;
      b.node = node;
      if (node) {
        b.restPosition = node->LocalPosition();
        b.restRotation = node->LocalRotation();
        b.restScale = node->LocalScale();
      }
      bindings_.push_back(b);
    }
  // Needs the finished bindings_, since every clip gets one set per binding, at the same index,
  // even for nodes it does not animate.
  for (const AnimationClip& clip : controller->states) {
    std::vector<TrackSet> sets(bindings_.size(), TrackSet{nullptr, nullptr, nullptr});
    for (const AnimationTrack& track : clip.tracks)
      sets[byPath[track.node]][static_cast<size_t>(track.property)] = &track;
    tracks_[&clip] = std::move(sets);
  }
}

// The clip has to be a state of the bound controller, because Sample indexes the result without a
// check.
const std::vector<Animator::TrackSet>& Animator::TracksOf(const AnimationClip& clip) { return tracks_[&clip]; }

Animator::Placement Animator::Sample(const AnimationClip& clip, float elapsed, size_t i) {
  const Binding& b = bindings_[i];
  const TrackSet& set = TracksOf(clip)[i];
  const float t = clip.ClipTime(elapsed);
  // A property without a track takes its rest value, so entering a state that leaves a node alone
  // brings the node back to rest.
  return {set[0] ? set[0]->SampleVector(t) : b.restPosition,
          set[1] ? set[1]->SampleRotation(t) : b.restRotation,
          set[2] ? set[2]->SampleVector(t) : b.restScale};
}

void Animator::ApplyPose() {
  // Share of the current state in the blend: 0.05 s into a 0.2 s fade gives 0.25, so three
  // quarters still come from the previous state.
  const float w = previous_ && transitionLength_ > 0 ? Clamp01(transitionElapsed_ / transitionLength_) : 1;
  for (size_t i = 0; i < bindings_.size(); ++i) {
    Entity* node = bindings_[i].node.Get();
    if (!node) continue;
    Placement p = Sample(*current_, currentElapsed_, i);
    if (previous_ && w < 1) {
      Placement from = Sample(*previous_, previousElapsed_, i);
      p.position = glm::mix(from.position, p.position, w);
      p.rotation = Slerp(from.rotation, p.rotation, w);
      p.scale = glm::mix(from.scale, p.scale, w);
    }
    // All three parts are written on each pass, so values other code set on a bound node are
    // replaced.
    node->SetLocalPosition(p.position);
    node->SetLocalRotation(p.rotation);
    node->SetLocalScale(p.scale);
  }
}

void Animator::Advance(float deltaTime) {
  Refresh();
  EnsureDefaultState();
  if (!current_) return;
  // Speed scales the fade as well as the clips: at speed 2 a 0.2 s fade takes 0.1 s.
  const float step = deltaTime * speed;
  currentElapsed_ += step;
  if (previous_) {
    previousElapsed_ += step;
    transitionElapsed_ += step;
    // Ended before the pose is applied, so this frame already shows the new state alone.
    if (transitionElapsed_ >= transitionLength_) previous_ = nullptr;
  }
  ApplyPose();
}

}  // namespace tg
