/*
 * Checks the rotation, smoothing, colour and plane helpers against values that can be worked out
 * by hand. Rotations are mostly judged by where they send the axes or by the angle between them,
 * because different Euler angles, or a quaternion and its negative, can describe the same
 * rotation. Iterative helpers run step by step, with limits checked along the way as well as at
 * the end.
 */
#include "platform/core/Math.h"

#include <gtest/gtest.h>

#include "support/Near.h"

namespace tg {
namespace {

using testing_support::Near;

constexpr float kTol = 1e-4f;

TEST(LookRotation, ForwardFollowsTheDirectionAndUpStaysUp) {
  // Several of these are not of unit length, so LookRotation has to cope with unnormalised input.
  const Vec3 directions[] = {{0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {3, -2, 0.5f}};
  for (Vec3 d : directions) {
    Quat q = LookRotation(d);
    EXPECT_TRUE(Near(q * kForward, glm::normalize(d)));
    // A right axis that stays horizontal means no roll, and the next check rules out the
    // upside-down solution that would also pass this one.
    EXPECT_NEAR((q * kRight).y, 0.0f, kTol) << "no roll for " << d.x << "," << d.y << "," << d.z;
    EXPECT_GT((q * kUp).y, 0.0f);
  }
}

TEST(LookRotation, StraightUpOrDownKeepsRightAndZeroGivesIdentity) {
  EXPECT_TRUE(Near(LookRotation({0, 5, 0}) * kForward, kUp));
  // Looking along the vertical, the cross product of up and direction is zero and gives no right
  // axis, so the world's right is expected instead.
  EXPECT_TRUE(Near(LookRotation({0, 5, 0}) * kRight, kRight));
  EXPECT_TRUE(Near(LookRotation({0, -1, 0}) * kForward, -kUp));
  EXPECT_TRUE(Near(LookRotation({0, -1, 0}) * kRight, kRight));
  EXPECT_EQ(Angle(LookRotation({0, 0, 0}), kIdentity), 0.0f);
}

TEST(Euler, YawPitchRollFollowTheConvention) {
  EXPECT_TRUE(Near(FromEuler({0, 90, 0}) * kForward, kRight));    // yaw turns forward to +X
  EXPECT_TRUE(Near(FromEuler({90, 0, 0}) * kForward, -kUp));      // pitch down
  EXPECT_TRUE(Near(FromEuler({0, 0, 90}) * kRight, kUp));         // roll
  // q = Y * X * Z: roll is applied first, yaw last.
  Quat q = FromEuler({30, 40, 50});
  float angle = Angle(q, FromEuler({0, 40, 0}) * FromEuler({30, 0, 0}) * FromEuler({0, 0, 50}));
  EXPECT_LT(angle, 1e-3f);
}

TEST(Euler, RoundTripsThroughToEulerIncludingNearTheVertical) {
  // At a pitch of 90 degrees yaw and roll turn about the same axis, so the angles cannot be
  // recovered uniquely. The cases just short of it test the numerically difficult approach.
  const Vec3 cases[] = {{0, 0, 0},     {10, 20, 30},   {-10, -20, -30}, {45, 180, 90},  {89, 30, 20},
                        {89.9f, 30, 20}, {90, 30, 0},  {-90, 75, 0},    {-89.95f, 10, 5}, {170, 350, 1},
                        {0, 359.5f, 0}, {0.01f, 0, 0}};
  for (Vec3 e : cases) {
    Quat q = FromEuler(e);
    Vec3 back = ToEuler(q);
    // Compares rotations, not angles: {170, 350, 1} may come back as another triple that means the
    // same.
    EXPECT_LT(Angle(FromEuler(back), q), 0.01f) << e.x << "," << e.y << "," << e.z;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  EXPECT_TRUE(Near(ToEuler(FromEuler({10, 20, 30})), {10, 20, 30}, 1e-3f));
  // Angles come back in [0, 360), so -10 returns as 350.
  EXPECT_TRUE(Near(ToEuler(FromEuler({-10, 0, 0})), {350, 0, 0}, 1e-3f));
}

TEST(Angle, IsExactForSmallAndLargeAngles) {
  const float degrees[] = {0.01f, 0.05f, 1, 45, 90, 179};
  // For 0.01 degrees the cosine of the half angle differs from 1 by about 4e-9, which float rounds
  // away. An arccosine of the dot product would therefore return 0 and miss the tolerance of about
  // 1e-4.
  for (float d : degrees) EXPECT_NEAR(Angle(kIdentity, FromEuler({0, d, 0})), d, d * 1e-3f + 1e-4f) << d;
  EXPECT_NEAR(Angle(FromEuler({0, 10, 0}), -FromEuler({0, 10, 0})), 0.0f, 1e-4f);  // q and -q are one rotation
}

TEST(RotateTowards, StepsByAtMostTheLimitAndLandsExactly) {
  Quat from = kIdentity, to = FromEuler({0, 100, 0});
  Quat q = from;
  int steps = 0;
  // Exact inequality is intended, since the last step must return the target itself. The cap of
  // 100 ends the loop if it never does.
  while (q != to && steps < 100) {
    Quat next = RotateTowards(q, to, 30);
    EXPECT_LE(Angle(q, next), 30.0f + 1e-3f);
    q = next;
    ++steps;
  }
  EXPECT_EQ(steps, 4);  // 30 + 30 + 30 + 10
  EXPECT_EQ(q, to);     // the last step returns the target itself
  EXPECT_EQ(RotateTowards(to, to, 5), to);
  EXPECT_EQ(RotateTowards(from, to, 0), from);
}

TEST(SmoothDamp, ConvergesWithoutOvershoot) {
  struct Case {
    float start, target, smoothTime, dt;
  };
  // The third case takes steps 50 times longer than its smoothing time, where a naive integration
  // would overshoot. The fourth starts on its target and must stay there.
  const Case cases[] = {{0, 10, 0.3f, 1 / 60.0f}, {10, -5, 1.0f, 0.1f}, {0, 1, 0.01f, 0.5f}, {3, 3, 0.2f, 0.02f}};
  for (const Case& c : cases) {
    // v is the velocity that SmoothDamp updates and reads back on the next step, so it must live
    // outside the loop and start at zero for each case.
    float x = c.start, v = 0;
    bool rising = c.target > c.start;
    for (int i = 0; i < 600; ++i) {
      x = SmoothDamp(x, c.target, v, c.smoothTime, c.dt);
      if (rising) {
        EXPECT_LE(x, c.target);
      }
      else EXPECT_GE(x, c.target);
    }
    EXPECT_NEAR(x, c.target, 1e-3f);
  }
  Vec3 p(0), vel(0);
  for (int i = 0; i < 600; ++i) {
    p = SmoothDamp(p, Vec3(4, -2, 1), vel, 0.25f, 1 / 60.0f);
    // The remaining way projected onto the direction of the target: 16 + 4 + 1 = 21 at the start,
    // 0 on arrival and negative once past it.
    EXPECT_LE(glm::dot(Vec3(4, -2, 1) - p, Vec3(4, -2, 1)), 21.0f + 1e-3f);
    EXPECT_GE(glm::dot(Vec3(4, -2, 1) - p, Vec3(4, -2, 1)), -1e-3f);  // never past the target
  }
  EXPECT_TRUE(Near(p, Vec3(4, -2, 1), 1e-3f));
  float v0 = 1;
  EXPECT_EQ(SmoothDamp(2.0f, 5.0f, v0, 0.3f, 0.0f), 2.0f);  // no time, no move
}

TEST(ParseHtmlColor, ReadsSixAndEightDigitsAndRejectsTheRest) {
  struct Case {
    const char* text;
    bool ok;
    Color expected;
  };
  // Two hex digits map to 0..255 and are divided by 255: 66 is 102, giving 0.4. With six digits
  // alpha becomes 1.
  const Case cases[] = {
      {"#FFFF66", true, {1, 1, 0.4f, 1}},
      {"#ff000080", true, {1, 0, 0, 128 / 255.0f}},
      {"#00000000", true, {0, 0, 0, 0}},
      {"#aBcDeF", true, {0xab / 255.0f, 0xcd / 255.0f, 0xef / 255.0f, 1}},
      {"FFFF66", false, {}},
      {"#FFF", false, {}},
      {"#FFFF6", false, {}},
      {"#GGGGGG", false, {}},
      {"#FFFF66F", false, {}},
      {"", false, {}},
      {"red", false, {}},
  };
  for (const Case& c : cases) {
    // Starts outside the valid colour range, so a partial write before a rejection would be
    // noticed.
    Color out(9, 9, 9, 9);
    EXPECT_EQ(ParseHtmlColor(c.text, out), c.ok) << c.text;
    Color expected = c.ok ? c.expected : Color(9, 9, 9, 9);  // untouched on bad input
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << c.text;
  }
}

TEST(Plane, RaycastHitsInFrontOnly) {
  // The plane lies at y = 1 facing up, so a ray starting at y = 5 and pointing down meets it after
  // 4.
  Plane ground(kUp, Vec3(0, 1, 0));
  float enter = 0;
  EXPECT_TRUE(ground.Raycast({0, 5, 0}, {0, -1, 0}, enter));
  EXPECT_NEAR(enter, 4.0f, 1e-5f);
  EXPECT_FALSE(ground.Raycast({0, 5, 0}, {0, 1, 0}, enter));
  // Parallel to the plane, so there is no crossing and the division for the distance would be by
  // zero.
  EXPECT_FALSE(ground.Raycast({0, 5, 0}, {1, 0, 0}, enter));
  EXPECT_TRUE(ground.GetSide({0, 2, 0}));
  EXPECT_FALSE(ground.GetSide({0, 0, 0}));
}

}  // namespace
}  // namespace tg
