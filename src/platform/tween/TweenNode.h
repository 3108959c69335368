// TweenNode: one played animation as the TweenManager runs it.
//
// The base keeps what every kind of tween shares: the start delay, the clock
// (scaled or unscaled seconds), the target key used by per-target queries,
// the liveness test, and the update and completion callbacks. Kinds derive
// from it (TimedTween for property, shake and text tweens; SequenceTween).
// Game code never makes nodes directly: it describes a tween with the fluent
// defs of Tween.h and hands it to TweenManager::Play.
//
// Lifecycle: Made (once, when played; from-tweens jump to their start value
// here) -> waiting in the delay -> Begin (to-tweens read their start value)
// -> running -> ended (completed, killed, or quietly because the target is
// gone). An ended node never calls anything again.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace tg {

// Uniform random float in [min, max]; the engine passes its seeded generator.
using TweenRandom = std::function<float(float min, float max)>;

// What a node may use from its manager while it is made and while it runs.
struct TweenContext {
  const TweenRandom* random = nullptr;
  std::function<void(const std::string&)> log;
};

class TweenNode {
 public:
  virtual ~TweenNode() = default;

  // --- settings, written by the defs before the tween is played
  float delay = 0;
  bool unscaled = false;
  const void* target = nullptr;      // key for IsTweening / Kill
  ObjectId targetObject{};           // when set, the tween lives while this object does
  std::function<bool()> alive;       // optional extra liveness test
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  Ref<Object> owner;                 // who played it (set by the manager)

  // --- driven by the manager (or by the sequence that owns the node)
  void Made(const TweenContext& context);
  // Advances the clock by dt seconds; true once the node has ended.
  bool Step(double dt);
  // Ends now: the final value where there is one, then the completion
  // callback. A node whose target is gone ends quietly instead.
  void Complete();
  // Ends now, leaving the property where it is and calling nothing.
  void Kill() { ended_ = true; }

  bool Ended() const { return ended_; }
  bool WasMade() const { return made_; }
  bool TargetAlive() const;
  // Whether this node animates `key` (sequences also ask their parts).
  virtual bool Matches(const void* key) const { return key && target == key; }
  // Seconds from the end of the delay to the natural end; < 0 when endless.
  virtual double Length() const = 0;

 protected:
  virtual void OnMade() {}
  virtual void OnBegin() {}
  // Shows the state `runTime` seconds after the delay ended, runs the
  // per-cycle callbacks; returns true when the natural end is reached.
  virtual bool Advance(double runTime) = 0;
  // Jumps to the final state (Complete); nothing for endless tweens.
  virtual void Finish() = 0;
  void NotifyUpdate() {
    if (onUpdate) onUpdate();
  }
  // The manager's context; valid from Made on (the manager outlives its nodes' runs).
  const TweenContext& Context() const { return *context_; }

 private:
  void BeginOnce();

  const TweenContext* context_ = nullptr;
  double clock_ = 0;
  bool made_ = false;
  bool begun_ = false;
  bool ended_ = false;
};

}  // namespace tg
