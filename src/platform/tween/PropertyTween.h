// PropertyTween<V>: the to / from / relative logic of a property tween.
//
// To-tween: the start value is read when the tween begins (after its delay)
// and the end value is the given one, or start + given when relative.
// From-tween: when the tween is made the property jumps to the given value
// (current + given when relative) and then animates back to the value it
// had. Incremental loops shift both ends by (end - start) per cycle.
// Derived classes say how the property is read and how a value between two
// ends is shown (plain interpolation, or a rotation's slerp).
#pragma once

#include "platform/tween/TimedTween.h"

namespace tg {

template <class V>
class PropertyTween : public TimedTween {
 public:
  V given{};
  bool from = false;
  bool relative = false;

 protected:
  virtual V Read() = 0;
  virtual void Put(const V& a, const V& b, float eased) = 0;

  void OnMade() override {
    TimedTween::OnMade();
    if (!from) return;
    V current = Read();
    start_ = relative ? current + given : given;
    end_ = current;
    Put(start_, end_, 0);
  }

  void OnBegin() override {
    if (from) return;
    start_ = Read();
    end_ = relative ? start_ + given : given;
  }

  void Show(int increments, float eased) override {
    if (increments == 0) {
      Put(start_, end_, eased);
      return;
    }
    V shift = (end_ - start_) * static_cast<float>(increments);
    Put(start_ + shift, end_ + shift, eased);
  }

 private:
  V start_{};
  V end_{};
};

}  // namespace tg
