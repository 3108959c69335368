#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tg {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// Values of the Penner curves at known points (back: s = 1.70158,
// elastic: period 0.3 / 0.45 for in-out).
const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::Unset, 0.5f, 0.75f},  // the default is out-quad
    {Ease::InSine, 0.5f, 1 - std::cos(3.14159265f / 4)},
    {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.75f, 0.984375f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.1339746f},
    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::InOutElastic, 0.5f, 0.5f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

TEST(Ease, ValuesAtKnownPoints) {
  for (const EaseCase& c : kCases)
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f) << kEaseNames[static_cast<int>(c.ease)] << " at " << c.t;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (size_t i = 0; i < kEaseNames.size(); ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_NEAR(EaseValue(e, 0), 0, 1e-5f) << kEaseNames[i];
    EXPECT_NEAR(EaseValue(e, 1), 1, 1e-5f) << kEaseNames[i];
  }
}

TEST(Ease, ProgressOutsideTheCycleIsClamped) {
  EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, -0.5f), 0);
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutBack, 2), 1);
}

}  // namespace
}  // namespace tg
