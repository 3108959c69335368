// To, from and relative tweens, loops and their callbacks.
#include "TweenFixture.h"
#include "support/CaseName.h"

namespace tg::test {
namespace {

using PropertyTweenTest = TweenFixture;

TEST_F(PropertyTweenTest, ToTweenReadsItsStartWhenItBegins) {
  value = 2;
  tweens.Play(ValueTween().To(10).Over(1).Ease(Ease::Linear).Delay(0.5f));
  value = 4;  // changed after the tween was made, before it begins
  Run(5, 0.1f);
  EXPECT_FLOAT_EQ(value, 4);  // still waiting
  Run(5, 0.1f);
  EXPECT_NEAR(value, 7, 1e-4f);  // half way from 4 to 10
  Run(10, 0.1f);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(PropertyTweenTest, FromTweenJumpsAtOnceAndReturns) {
  value = 3;
  tweens.Play(ValueTween().From(0).Over(1).Ease(Ease::Linear).Delay(1));
  EXPECT_FLOAT_EQ(value, 0);  // during its delay it already shows the start
  Run(10, 0.1f);
  EXPECT_NEAR(value, 0, 1e-4f);
  Run(5, 0.1f);
  EXPECT_NEAR(value, 1.5f, 1e-4f);
  Run(5, 0.1f);
  EXPECT_FLOAT_EQ(value, 3);
}

struct RelativeCase {
  const char* name;
  bool from;
  float start, given;
  float atBegin, atEnd;
};

void PrintTo(const RelativeCase& c, std::ostream* os) {
  *os << c.name << " (" << (c.from ? "from " : "to ") << c.given << " relative to " << c.start << ")";
}

class RelativeTest : public TweenFixture, public ::testing::WithParamInterface<RelativeCase> {};

TEST_P(RelativeTest, GivenValueIsAnOffset) {
  const RelativeCase& c = GetParam();
  value = c.start;
  auto t = ValueTween().Over(1).Relative();
  if (c.from)
    t.From(c.given);
  else
    t.To(c.given);
  tweens.Play(t);
  tweens.Update(0, 0);
  EXPECT_FLOAT_EQ(value, c.atBegin);
  Run(10, 0.1f);
  EXPECT_FLOAT_EQ(value, c.atEnd);
}

INSTANTIATE_TEST_SUITE_P(ToAndFrom, RelativeTest,
                         ::testing::Values(RelativeCase{"ToEndsAtTheOffset", false, 2, 0.5f, 2, 2.5f},
                                           RelativeCase{"FromStartsAtTheOffset", true, 2, 0.5f, 2.5f, 2},
                                           RelativeCase{"ToANegativeOffset", false, -1, -3, -1, -4}),
                         testing_support::CaseName());

TEST_F(PropertyTweenTest, DefaultEasingIsOutQuad) {
  tweens.Play(ValueTween().To(1).Over(1));
  Run(5, 0.1f);
  EXPECT_NEAR(value, 0.75f, 1e-4f);
}

TEST_F(PropertyTweenTest, YoyoRunsEverySecondCycleBackwards) {
  int steps = 0;
  bool completed = false;
  tweens.Play(ValueTween()
                  .To(1)
                  .Over(1)
                  .Ease(Ease::InQuad)
                  .Loops(3, LoopType::Yoyo)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { completed = true; }));
  Run(5, 0.1f);
  EXPECT_NEAR(value, 0.25f, 1e-4f);
  Run(10, 0.1f);  // 1.5 s: the backward cycle mirrors the curve in time
  EXPECT_NEAR(value, 0.25f, 1e-4f);
  EXPECT_EQ(steps, 1);
  Run(5, 0.1f);
  EXPECT_NEAR(value, 0, 1e-4f);
  Run(10, 0.1f);
  EXPECT_FLOAT_EQ(value, 1);  // odd count ends at the end value
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(completed);
}

TEST_F(PropertyTweenTest, EvenYoyoEndsWhereItStarted) {
  value = 5;
  tweens.Play(ValueTween().To(8).Over(0.2f).Loops(2, LoopType::Yoyo));
  Run(10, 0.1f);
  EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(PropertyTweenTest, IncrementalLoopsContinueFromTheLastEnd) {
  value = 1;
  tweens.Play(ValueTween().To(3).Over(1).Ease(Ease::Linear).Loops(3, LoopType::Incremental));
  Run(15, 0.1f);
  EXPECT_NEAR(value, 4, 1e-4f);  // second cycle runs 3 -> 5
  Run(15, 0.1f);
  EXPECT_FLOAT_EQ(value, 7);
}

TEST_F(PropertyTweenTest, RestartLoopsBeginEachCycleAtTheStart) {
  tweens.Play(ValueTween().To(1).Over(1).Ease(Ease::Linear).Loops(-1));
  Run(25, 0.1f);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  EXPECT_EQ(tweens.Count(), 1u);
}

TEST_F(PropertyTweenTest, LargeStepRunsEveryCycleCallback) {
  int steps = 0;
  tweens.Play(ValueTween().To(1).Over(0.1f).Loops(4).OnStepComplete([&] { ++steps; }));
  tweens.Update(1, 1);
  EXPECT_EQ(steps, 4);
  EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(PropertyTweenTest, ZeroSecondTweenTakesEffectAtTheNextUpdate) {
  bool completed = false;
  tweens.Play(ValueTween().To(1).Over(0).OnComplete([&] { completed = true; }));
  EXPECT_FLOAT_EQ(value, 0);
  tweens.Update(0, 0);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_TRUE(completed);
}

TEST_F(PropertyTweenTest, OnUpdateRunsAfterEveryChange) {
  std::vector<float> seen;
  tweens.Play(ValueTween().To(1).Over(0.2f).Ease(Ease::Linear).OnUpdate([&] { seen.push_back(value); }));
  Run(3, 0.1f);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[0], 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(seen[1], 1);
}

TEST_F(PropertyTweenTest, VectorTweensInterpolateEveryComponent) {
  point = {1, 2, 3};
  tweens.Play(PointTween().To({3, 2, -1}).Over(1).Ease(Ease::Linear));
  Run(5, 0.1f);
  EXPECT_NEAR(point.x, 2, 1e-4f);
  EXPECT_NEAR(point.y, 2, 1e-4f);
  EXPECT_NEAR(point.z, 1, 1e-4f);
}

TEST_F(PropertyTweenTest, OvershootingCurvesOvershootTheValue) {
  tweens.Play(ValueTween().To(1).Over(1).Ease(Ease::OutBack));
  Run(5, 0.1f);
  EXPECT_GT(value, 1);
}

}  // namespace
}  // namespace tg::test
