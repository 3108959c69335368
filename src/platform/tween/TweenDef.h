// The fluent descriptions of tweens: what Tween::Float(...), Tween::Shake(...)
// and friends return, read like the sentence that describes the animation:
//
//   tweens.Play(Tween::Float(get, set).To(1).Over(0.5f).Ease(Ease::InCubic)
//                   .Loops(-1, LoopType::Yoyo).Delay(0.1f).OnComplete(done).Target(entity));
//
// A def is a light handle on the node it builds; copies share the node, and
// playing it hands the node to the manager (a def plays once). This file has
// the option layers every kind shares: TweenOptions (delay, clock, target,
// callbacks) and TimedOptions (duration, easing, loops, per-cycle callback).
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/tween/TimedTween.h"

namespace tg {

class TweenDef {
 public:
  const std::shared_ptr<TweenNode>& Node() const { return node_; }

 protected:
  explicit TweenDef(std::shared_ptr<TweenNode> node) : node_(std::move(node)) {}
  std::shared_ptr<TweenNode> node_;
};

template <class Self, class N>
class TweenOptions : public TweenDef {
 public:
  // Seconds before the tween begins (a to-tween reads its start value then).
  Self& Delay(float seconds) {
    node().delay = seconds;
    return self();
  }
  // Run on real time, so it plays while the time scale is 0.
  Self& Unscaled(bool on = true) {
    node().unscaled = on;
    return self();
  }
  Self& OnUpdate(std::function<void()> fn) {
    node().onUpdate = std::move(fn);
    return self();
  }
  Self& OnComplete(std::function<void()> fn) {
    node().onComplete = std::move(fn);
    return self();
  }
  // The key for IsTweening / Kill (an entity, a material, a label...).
  Self& Target(const void* key) {
    node().target = key;
    return self();
  }
  // Key and liveness in one: the tween ends quietly once `object` is freed.
  // The key is the address of `object` as given, so IsTweening(&entity) finds it.
  template <class T>
    requires std::is_base_of_v<Object, T>
  Self& Target(const T& object) {
    node().target = &object;
    node().targetObject = static_cast<const Object&>(object).Id();
    return self();
  }
  // Extra liveness test, asked before every update.
  Self& AliveWhile(std::function<bool()> alive) {
    node().alive = std::move(alive);
    return self();
  }

 protected:
  explicit TweenOptions(std::shared_ptr<N> node) : TweenDef(std::move(node)) {}
  N& node() { return static_cast<N&>(*node_); }
  Self& self() { return static_cast<Self&>(*this); }
};

template <class Self, class N>
class TimedOptions : public TweenOptions<Self, N> {
 public:
  // Seconds per cycle.
  Self& Over(float seconds) {
    this->node().duration = seconds;
    return this->self();
  }
  Self& Ease(tg::Ease ease) {
    this->node().ease = ease;
    return this->self();
  }
  // Number of cycles (-1: endless; 0 counts as 1) and how they follow each other.
  Self& Loops(int count, LoopType type = LoopType::Restart) {
    this->node().loops = count == 0 ? 1 : count;
    this->node().loopType = type;
    return this->self();
  }
  // Called at the end of every cycle, the last one included.
  Self& OnStepComplete(std::function<void()> fn) {
    this->node().onStepComplete = std::move(fn);
    return this->self();
  }

 protected:
  using TweenOptions<Self, N>::TweenOptions;
};

}  // namespace tg
