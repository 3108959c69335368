/*
 * Checks the curve itself, without scene or entity. A path is built once from a list of points and
 * then asked for positions and tangents, either by distance or by fraction of its length. The
 * tests rest on the curve being measured by arc length, so equal distances give equal steps
 * however uneven the points are. They also pin what happens outside the range and for lists too
 * short to form a curve.
 */
#include "platform/spline/SplinePath.h"

#include <gtest/gtest.h>

namespace tg {
namespace {

// An S-bend with unevenly spaced points: the worst case for a curve
// parameterised by its control points instead of by length.
const std::vector<Vec3> kBend{{0, 0, 0}, {0, 0, 2}, {3, 0, 8}, {3.5f, 1, 9}, {8, 0, 10}, {8, 0, 30}};

TEST(SplinePath, EqualDistancesAreEqualStepsAlongTheCurve) {
  SplinePath path(kBend, false);
  ASSERT_GT(path.Length(), 30);
  const int steps = 400;
  float step = path.Length() / steps;
  Vec3 last = path.PositionAtDistance(0);
  for (int i = 1; i <= steps; ++i) {
    Vec3 p = path.PositionAtDistance(step * i);
    // The straight gap between two neighbouring samples stands in for the arc between them; with
    // 400 steps the two differ by far less than the 1% allowed.
    EXPECT_NEAR(glm::length(p - last) / step, 1, 0.01f) << "step " << i;
    last = p;
  }
}

TEST(SplinePath, PassesThroughItsPointsFromFirstToLast) {
  SplinePath path(kBend, false);
  EXPECT_LT(glm::length(path.PositionAtFraction(0) - kBend.front()), 1e-4f);
  EXPECT_LT(glm::length(path.PositionAtFraction(1) - kBend.back()), 1e-4f);
  for (const Vec3& p : kBend) {
    float best = 1e9f;
    // Finds the nearest of 2001 samples by brute force. The straight lines between the points add
    // up to about 35 units, so samples lie roughly 0.02 apart, well within the tolerance of 0.05.
    for (int i = 0; i <= 2000; ++i) best = std::min(best, glm::length(path.PositionAtFraction(i / 2000.0) - p));
    EXPECT_LT(best, 0.05f);
  }
}

TEST(SplinePath, TangentPointsAlongTheTrack) {
  SplinePath path(kBend, false);
  EXPECT_NEAR(glm::dot(path.TangentAtFraction(0), kForward), 1, 1e-3f);
  EXPECT_NEAR(glm::dot(path.TangentAtFraction(1), kForward), 1, 1e-3f);
  float d = path.Length() / 2;
  // A direction measured from two positions 0.02 apart around the middle, as an independent check
  // on the tangent.
  Vec3 chord = glm::normalize(path.PositionAtDistance(d + 0.01f) - path.PositionAtDistance(d - 0.01f));
  EXPECT_NEAR(glm::dot(path.TangentAtDistance(d), chord), 1, 1e-3f);
  EXPECT_NEAR(glm::length(path.TangentAtDistance(d)), 1, 1e-5f);
}

TEST(SplinePath, OpenPathsClampAndClosedPathsWrap) {
  SplinePath open(kBend, false);
  // Out of range values stick to the nearer end: 1.5 acts as 1, and a distance of -3 as 0.
  EXPECT_EQ(open.PositionAtFraction(1.5), open.PositionAtFraction(1));
  EXPECT_EQ(open.PositionAtDistance(-3), open.PositionAtDistance(0));
  // The first point is not repeated at the end; the closed flag adds the last side.
  SplinePath loop({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
  EXPECT_LT(glm::length(loop.PositionAtFraction(1) - Vec3(0)), 1e-4f);
  // Only the part after whole laps counts, also below zero: 1.25 lands on 0.25, and -0.25 on 0.75.
  EXPECT_LT(glm::length(loop.PositionAtFraction(1.25) - loop.PositionAtFraction(0.25)), 1e-4f);
  EXPECT_LT(glm::length(loop.PositionAtFraction(-0.25) - loop.PositionAtFraction(0.75)), 1e-4f);
  EXPECT_GT(loop.Length(), 38);  // at least the four sides' worth, rounded corners
}

TEST(SplinePath, StraightTwoPointPathIsTheLine) {
  SplinePath line({{0, 0, 0}, {0, 0, 10}}, false);
  EXPECT_NEAR(line.Length(), 10, 1e-3f);
  EXPECT_LT(glm::length(line.PositionAtFraction(0.3) - Vec3(0, 0, 3)), 1e-3f);
}

TEST(SplinePath, DegenerateInputGivesAQuietAnswer) {
  SplinePath none({}, false);
  EXPECT_TRUE(none.Empty());
  EXPECT_EQ(none.PositionAtFraction(0.5), Vec3(0));
  // With no points there is no direction to compute, so a fixed unit vector is returned and
  // callers can still build an orientation from it.
  EXPECT_EQ(none.TangentAtFraction(0.5), kForward);
  // Two equal points make a path of length zero, where turning a fraction into a distance could
  // end in a division by zero. The answer is the point itself.
  SplinePath one({{1, 2, 3}, {1, 2, 3}}, true);
  EXPECT_EQ(one.Length(), 0);
  EXPECT_EQ(one.PositionAtFraction(0.7), Vec3(1, 2, 3));
  // Repeated neighbours add nothing: 5 + 5 = 10.
  SplinePath repeated({{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 10}}, false);
  EXPECT_NEAR(repeated.Length(), 10, 1e-3f);
}

}  // namespace
}  // namespace tg
