/*
 * Holds the played tweens and steps them on each update. Play prepares a tween at once but parks
 * it in incoming_; the next Update moves it to running_ and gives it its first step. Making,
 * stepping and completing go through Guarded, which records the owner for log lines and for tweens
 * played from callbacks. Ended tweens are erased only while walking_ is 0, so indices stay valid
 * when a callback kills something during a walk.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Fault.h"

namespace tg {

TweenManager::TweenManager(TweenHost host) : host_(std::move(host)) {
  if (!host_.random) host_.random = [this](float min, float max) { return ownRandom_.Range(min, max); };
  if (!host_.owner) host_.owner = [] { return nullptr; };
  if (!host_.log)
    host_.log = [](const Object*, const std::string& line) { std::fprintf(stderr, "tween: %s\n", line.c_str()); };
  if (!host_.guard)
    host_.guard = [this](Object* owner, const std::function<void()>& step) {
      return RunGuarded(step, [&](const char* reason) { host_.log(owner, reason); });
    };
  // This points into the manager, and the lambdas capture it too, so the manager must keep its
  // address.
  context_.random = &host_.random;
  context_.log = [this](const std::string& line) { host_.log(runningOwner_.Get(), line); };
}

// A tween's step in the host's fault boundary: its owner stands for it
// while it runs.
template <class F>
void TweenManager::Guarded(TweenNode& node, F&& fn) {
  // Saved and restored because a callback can make or complete another tween inside this one.
  const Ref<Object> outer = runningOwner_;
  const bool outerInTween = inTween_;
  runningOwner_ = node.owner;
  inTween_ = true;
  // A step the guard reports as failed ends the tween, so the next update does not run it again.
  if (!host_.guard(runningOwner_.Get(), fn)) node.Kill();
  runningOwner_ = outer;
  inTween_ = outerInTween;
}

void TweenManager::Play(const TweenDef& tween) {
  const std::shared_ptr<TweenNode>& node = tween.Node();
  if (!node) return;
  // A tween played from another tween's callback inherits that tween's owner instead of asking the
  // host.
  const Ref<Object> owner = inTween_ ? runningOwner_ : Ref<Object>(host_.owner());
  if (node->WasMade()) {
    host_.log(owner.Get(), "a tween was played twice; the second play is ignored");
    return;
  }
  node->owner = owner;
  Guarded(*node, [&] { node->Made(context_); });
  if (!node->Ended()) incoming_.push_back(node);
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
  for (auto& node : incoming_)
    if (!node->Ended()) running_.push_back(std::move(node));
  incoming_.clear();
  // A counter and not a flag, since a Kill from a callback starts a walk of its own inside this
  // one.
  ++walking_;
  // Index loop: callbacks may play (into incoming_) or kill while we walk.
  for (size_t i = 0; i < running_.size(); ++i) {
    TweenNode& node = *running_[i];
    if (node.Ended()) continue;
    double dt = node.unscaled ? unscaledDt : scaledDt;
    Guarded(node, [&] { node.Step(dt); });
  }
  --walking_;
  DropEnded();
}

void TweenManager::DropEnded() {
  if (walking_ > 0) return;  // a walk over the lists is in progress
  auto ended = [](const std::shared_ptr<TweenNode>& n) { return n->Ended(); };
  std::erase_if(running_, ended);
  std::erase_if(incoming_, ended);
}

void TweenManager::KillAll() {
  for (auto& n : running_) n->Kill();
  for (auto& n : incoming_) n->Kill();
  DropEnded();
}

void TweenManager::Kill(const void* target, bool complete) {
  if (!target) return;
  // Completion callbacks may play new tweens or kill more: walk by index and
  // take a snapshot of the lists' lengths so new tweens are left alone.
  auto killIn = [&](std::vector<std::shared_ptr<TweenNode>>& list) {
    size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
      // A copy of the pointer, because a callback that plays a tween can grow incoming_ and move
      // its elements.
      std::shared_ptr<TweenNode> node = list[i];
      if (node->Ended() || !node->Matches(target)) continue;
      if (complete)
        Guarded(*node, [&] { node->Complete(); });
      else
        node->Kill();
    }
  };
  ++walking_;
  killIn(running_);
  killIn(incoming_);
  --walking_;
  DropEnded();
}

bool TweenManager::IsTweening(const void* target) const {
  if (!target) return false;
  // Ended tweens can stay in the lists until a walk is over, so they are filtered out here.
  auto matches = [target](const std::shared_ptr<TweenNode>& n) { return !n->Ended() && n->Matches(target); };
  return std::any_of(running_.begin(), running_.end(), matches) ||
         std::any_of(incoming_.begin(), incoming_.end(), matches);
}

size_t TweenManager::Count() const {
  auto live = [](const std::shared_ptr<TweenNode>& n) { return !n->Ended(); };
  return static_cast<size_t>(std::count_if(running_.begin(), running_.end(), live) +
                             std::count_if(incoming_.begin(), incoming_.end(), live));
}

}  // namespace tg
