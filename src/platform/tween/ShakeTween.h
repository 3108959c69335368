// ShakeTween<P>: shakes a position or scale (P = Vec3) or a rotation
// (P = Quat, offsets in Euler degrees applied in the local frame) around the
// value it has when the shake begins, and leaves it exactly there at the end.
// The random path is drawn when the shake is made, from the manager's random
// source (the engine's seeded generator).
#pragma once

#include <functional>

#include "platform/tween/ShakePath.h"
#include "platform/tween/TimedTween.h"

namespace tg {

template <class P>
class ShakeTween final : public TimedTween {
 public:
  ShakeTween(std::function<P()> get, std::function<void(P)> set) : get_(std::move(get)), set_(std::move(set)) {}

  ShakeSettings settings;

 protected:
  void OnMade() override {
    TimedTween::OnMade();
    if (Context().random) path_ = ShakePath(settings, duration, *Context().random);
  }
  void OnBegin() override { base_ = get_(); }
  void Show(int, float eased) override { set_(Offset(base_, path_.At(eased))); }

 private:
  static Vec3 Offset(const Vec3& base, const Vec3& offset) { return base + offset; }
  static Quat Offset(const Quat& base, const Vec3& degrees) { return base * FromEuler(degrees); }

  std::function<P()> get_;
  std::function<void(P)> set_;
  ShakePath path_;
  P base_{};
};

}  // namespace tg
