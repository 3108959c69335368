// RotationTween: a rotation property tween whose ends are Euler degrees.
//
// By default it turns the shortest way between the two orientations
// (spherical interpolation). In full-turn mode it interpolates the Euler
// angles themselves, so a turn to (0, 360, 0) or by +720 about z goes all the
// way round instead of standing still. The start is the property's rotation
// as Euler angles in 0..360.
#pragma once

#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/PropertyTween.h"

namespace tg {

class RotationTween final : public PropertyTween<Vec3> {
 public:
  RotationTween(std::function<Quat()> get, std::function<void(Quat)> set)
      : get_(std::move(get)), set_(std::move(set)) {}

  bool fullTurn = false;

 protected:
  Vec3 Read() override { return ToEuler(get_()); }
  void Put(const Vec3& a, const Vec3& b, float eased) override;

 private:
  std::function<Quat()> get_;
  std::function<void(Quat)> set_;
};

}  // namespace tg
