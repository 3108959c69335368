// ValueTween<V>: a property tween of a float, Vec2, Vec3 or Vec4 / Color,
// read and written through a getter and a setter, interpolated linearly
// along the eased fraction (overshooting curves overshoot the value too).
#pragma once

#include <functional>

#include "platform/tween/PropertyTween.h"

namespace tg {

template <class V>
class ValueTween final : public PropertyTween<V> {
 public:
  ValueTween(std::function<V()> get, std::function<void(V)> set) : get_(std::move(get)), set_(std::move(set)) {}

 protected:
  V Read() override { return get_(); }
  void Put(const V& a, const V& b, float eased) override { set_(a + (b - a) * eased); }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
};

}  // namespace tg
