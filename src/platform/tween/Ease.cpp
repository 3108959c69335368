/*
 * Computes each easing curve in closed form, with no state between calls. EaseValue clamps the
 * progress and picks a formula by enum value. Elastic and bounce are written in their out form,
 * and their in forms come from it as 1 - f(1 - t). InOut builds the in-out forms from in-curves,
 * except for sine, which has its own formula.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace tg {
namespace {

constexpr float kPiF = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;            // about 10% overshoot
// InOut halves its curve, so this larger constant, which overshoots by about 20%, comes out at
// about 10% again.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = kElasticPeriod * 1.5f;

// Four parabolas of equal steepness, shifted so that neighbours meet at 1. At t = 1/2.75 the first
// gives 1, and the second, 0.5/2.75 left of its centre, gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float OutElastic(float t, float period) {
  // The ends are answered exactly because the decaying sine has not died out at t = 1: with period
  // 0.3 the formula would give about 1.0005.
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  float s = period / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPiF / period) + 1;
}

// Mirror an in-curve into its in-out form.
template <class F>
float InOut(float t, F in) {
  // The second half is the first turned about (0.5, 0.5). With in = x * x, t = 0.25 gives 0.25 / 2
  // = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
  return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

float InPow(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPiF / 2);
    case Ease::OutSine: return std::sin(t * kPiF / 2);
    case Ease::InOutSine: return -(std::cos(kPiF * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::Unset:
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return InOut(t, [](float x) { return x * x; });
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - InPow(1 - t, 3);
    case Ease::InOutCubic: return InOut(t, [](float x) { return InPow(x, 3); });
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return 1 - InPow(1 - t, 4);
    case Ease::InOutQuart: return InOut(t, [](float x) { return InPow(x, 4); });
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return 1 - InPow(1 - t, 5);
    case Ease::InOutQuint: return InOut(t, [](float x) { return InPow(x, 5); });
    // The power is still about 0.001 at t = 0, so the start needs its own case.
    case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return InOut(t, [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * (x - 1)); });
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc: return InOut(t, [](float x) { return 1 - std::sqrt(1 - x * x); });
    case Ease::InElastic: return 1 - OutElastic(1 - t, kElasticPeriod);
    case Ease::OutElastic: return OutElastic(t, kElasticPeriod);
    case Ease::InOutElastic:
      return InOut(t, [](float x) { return 1 - OutElastic(1 - x, kElasticInOutPeriod); });
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Ease::InOutBack:
      return InOut(t, [](float x) { return x * x * ((kBackInOut + 1) * x - kBackInOut); });
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, [](float x) { return 1 - OutBounce(1 - x); });
  }
  // Reached only by a value that is none of the enumerators, which then eases linearly.
  return t;
}

}  // namespace tg
