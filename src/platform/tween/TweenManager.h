// TweenManager: runs the tweens of one scene.
//
// Play hands a described tween over (a from-tween jumps to its start value
// inside Play). Update is called once per frame, in the scene's tween phase,
// with the scaled and the unscaled frame time; each tween advances on the
// clock it asked for, so unscaled tweens run while the time scale is 0.
// Tweens played before an update take part in it; tweens played from inside
// an update (a callback) begin at the next one.
//
// Control: KillAll stops everything where it stands, running no callback
// (leaving a level); Kill(target) ends a target's tweens, by default
// completing them (final value, then the completion callback; an endless
// tween stays where it is but still runs its completion callback);
// IsTweening(target) is true while a tween of that target plays or waits in
// its delay.
//
// Each tween remembers who played it (asked of the host when it is played;
// a tween played by a tween's callback belongs to the same owner). Every
// step of a tween runs in the host's fault boundary for that owner: an
// exception from a getter, setter or callback ends that tween with one line
// in the log; the others run on.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenDef.h"

namespace tg {

// What a manager asks of the world it runs in (the scene's TweenSystem
// fills it); every member is optional.
struct TweenHost {
  // Feeds shakes and scrambled reveals (default: a generator of the
  // manager, seed 1).
  TweenRandom random = {};
  // Who plays a tween now (default: nobody).
  std::function<Object*()> owner = {};
  // Runs one step of a tween of `owner` (nullptr: nobody's) in the host's
  // fault boundary, which logs a fault; false when the step faulted
  // (default: RunGuarded, the reason to `log`).
  std::function<bool(Object* owner, const std::function<void()>& step)> guard = {};
  // Lines about a tween, with its owner (default: stderr).
  std::function<void(const Object* owner, const std::string& line)> log = {};
};

class TweenManager {
 public:
  explicit TweenManager(TweenHost host = {});
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void Play(const TweenDef& tween);
  void Update(float scaledDt, float unscaledDt);

  void KillAll();
  void Kill(const void* target, bool complete = true);
  bool IsTweening(const void* target) const;
  // Tweens playing or waiting (for tests and the state dump).
  size_t Count() const;

 private:
  template <class F>
  void Guarded(TweenNode& node, F&& fn);
  void DropEnded();

  Random ownRandom_;
  TweenHost host_;
  Ref<Object> runningOwner_;  // owner of the tween being run, while one runs
  bool inTween_ = false;
  TweenContext context_;
  std::vector<std::shared_ptr<TweenNode>> running_;
  std::vector<std::shared_ptr<TweenNode>> incoming_;  // played, not yet updated
  int walking_ = 0;  // > 0 while Update or Kill walks the lists
};

}  // namespace tg
