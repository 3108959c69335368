/*
 * Checks a seeded random generator: equal seeds must replay equal draws, two pinned values guard
 * the sequence itself, and long runs of draws must keep to the bounds of ranges and of points in
 * or on the unit sphere. The seeds are fixed, so a failure can be repeated.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace tg {
namespace {

std::vector<float> Draws(Random& r, int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(r.Value());
  return out;
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
  Random a(42), b(42), c(43);
  EXPECT_EQ(Draws(a, 100), Draws(b, 100));
  EXPECT_NE(Draws(a, 100), Draws(c, 100));
  // By now a has taken 200 draws and b 100, so the equal results below show that Seed drops the
  // old position in the sequence.
  a.Seed(7);
  b.Seed(7);
  EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
  EXPECT_EQ(a.InsideUnitSphere(), b.InsideUnitSphere());
}

TEST(Random, KnownFirstDrawsOfSeedOne) {
  // Pinned so that a change of generator or formula (which would change
  // every seeded run of the game) is noticed.
  Random r(1);
  EXPECT_EQ(r.Range(0, 1000000), 417021);
  // This value holds only for the draw right after the Range call above; another draw in between
  // would shift it.
  EXPECT_FLOAT_EQ(r.Value(), 0.99718481f);
}

TEST(Random, FloatRangesStayInsideEitherOrder) {
  Random r(3);
  for (int i = 0; i < 2000; ++i) {
    float f = r.Range(-2.5f, 4.0f);
    EXPECT_GE(f, -2.5f);
    EXPECT_LE(f, 4.0f);
    float g = r.Range(4.0f, -2.5f);
    EXPECT_GE(g, -2.5f);
    EXPECT_LE(g, 4.0f);
    float v = r.Value();
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
  }
  EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, IntRangesExcludeTheTopAndCoverEveryValue) {
  struct Case {
    int min, maxExclusive;
  };
  const Case cases[] = {{0, 3}, {-5, 5}, {10, 11}, {-3, -1}};
  Random r(9);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
      int v = r.Range(c.min, c.maxExclusive);
      EXPECT_GE(v, c.min);
      EXPECT_LT(v, c.maxExclusive);
      seen.insert(v);
    }
    // With the bounds checked above, the count alone proves full cover: {-5, 5} must give 10
    // distinct values.
    EXPECT_EQ(static_cast<int>(seen.size()), c.maxExclusive - c.min);
  }
  EXPECT_EQ(r.Range(5, 5), 5);  // empty range: min
  EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(Random, SpherePointsAreInsideOrOnTheUnitSphere) {
  Random r(5);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_LE(glm::length(r.InsideUnitSphere()), 1.0f + 1e-6f);
    EXPECT_NEAR(glm::length(r.OnUnitSphere()), 1.0f, 1e-5f);
  }
}

}  // namespace
}  // namespace tg
