// Kill, is-tweening, clocks, liveness and faults of the manager.
#include "TweenFixture.h"

#include <stdexcept>

namespace tg::test {
namespace {

using TweenControlTest = TweenFixture;

TEST_F(TweenControlTest, KillAllLeavesValuesWhereTheyStoppedAndRunsNoCompletion) {
  bool completed = false;
  int key = 0;
  tweens.Play(ValueTween().To(1).Over(1).Ease(Ease::Linear).OnComplete([&] { completed = true; }));
  tweens.Play(PointTween().From({5, 5, 5}).Over(1).Target(&key).OnComplete([&] { completed = true; }));
  Run(4, 0.1f);
  float stopped = value;
  Vec3 stoppedPoint = point;
  tweens.KillAll();
  Run(20, 0.1f);
  EXPECT_FLOAT_EQ(value, stopped);
  EXPECT_EQ(point, stoppedPoint);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(tweens.IsTweening(&key));
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenControlTest, KillTargetCompletesItsTweensOnly) {
  int a = 0, b = 0;
  int completions = 0;
  tweens.Play(ValueTween().To(1).Over(1).Loops(3, LoopType::Yoyo).Target(&a).OnComplete([&] { ++completions; }));
  tweens.Play(PointTween().To({2, 2, 2}).Over(1).Ease(Ease::Linear).Target(&b));
  Run(2, 0.1f);
  tweens.Kill(&a);
  EXPECT_FLOAT_EQ(value, 1);  // jumped to its final value
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tweens.IsTweening(&a));
  EXPECT_TRUE(tweens.IsTweening(&b));
  Run(3, 0.1f);
  EXPECT_NEAR(point.x, 1, 1e-4f);
}

TEST_F(TweenControlTest, KillWithoutCompletionLeavesTheValue) {
  int key = 0;
  bool completed = false;
  tweens.Play(ValueTween().To(1).Over(1).Ease(Ease::Linear).Target(&key).OnComplete([&] { completed = true; }));
  Run(5, 0.1f);
  tweens.Kill(&key, false);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  EXPECT_FALSE(completed);
}

TEST_F(TweenControlTest, CompletingAWaitingToTweenReadsItsStartThenEnds) {
  int key = 0;
  value = 2;
  tweens.Play(ValueTween().To(1).Over(1).Relative().Delay(5).Target(&key));
  tweens.Kill(&key);
  EXPECT_FLOAT_EQ(value, 3);
}

TEST_F(TweenControlTest, CompletingAnEndlessTweenLeavesItWhereItIsAndRunsCompletion) {
  int key = 0;
  bool completed = false;
  tweens.Play(ValueTween().To(1).Over(1).Ease(Ease::Linear).Loops(-1).Target(&key).OnComplete([&] { completed = true; }));
  Run(3, 0.1f);
  tweens.Kill(&key);
  EXPECT_NEAR(value, 0.3f, 1e-4f);
  EXPECT_TRUE(completed);
}

TEST_F(TweenControlTest, IsTweeningHoldsDuringTheDelay) {
  int key = 0;
  tweens.Play(ValueTween().To(1).Over(0.5f).Delay(1).Target(&key));
  EXPECT_TRUE(tweens.IsTweening(&key));
  Run(5, 0.1f);
  EXPECT_TRUE(tweens.IsTweening(&key));
  EXPECT_FLOAT_EQ(value, 0);
  Run(11, 0.1f);
  EXPECT_FALSE(tweens.IsTweening(&key));
  EXPECT_FALSE(tweens.IsTweening(nullptr));
}

TEST_F(TweenControlTest, UnscaledTweensRunWhileTheTimeScaleIsZero) {
  tweens.Play(ValueTween().To(1).Over(1).Ease(Ease::Linear).Unscaled());
  tweens.Play(PointTween().To({1, 1, 1}).Over(1).Ease(Ease::Linear));
  for (int i = 0; i < 5; ++i) tweens.Update(0, 0.1f);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  EXPECT_EQ(point, Vec3(0));
}

TEST_F(TweenControlTest, ScaledTweensFollowTheScaledClock) {
  tweens.Play(ValueTween().To(1).Over(1).Ease(Ease::Linear));
  for (int i = 0; i < 5; ++i) tweens.Update(0.03f, 0.1f);
  EXPECT_NEAR(value, 0.15f, 1e-4f);
}

TEST_F(TweenControlTest, ObjectTargetEndsQuietlyOnceFreed) {
  auto object = std::make_unique<Object>();
  bool completed = false;
  tweens.Play(ValueTween().To(1).Over(1).Ease(Ease::Linear).Target(*object).OnComplete([&] { completed = true; }));
  Run(2, 0.1f);
  const void* key = object.get();
  object.reset();
  Run(20, 0.1f);
  EXPECT_NEAR(value, 0.2f, 1e-4f);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(tweens.IsTweening(key));
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenControlTest, AliveWhileEndsTheTweenQuietly) {
  bool alive = true;
  tweens.Play(ValueTween().To(1).Over(1).Ease(Ease::Linear).AliveWhile([&] { return alive; }));
  Run(2, 0.1f);
  alive = false;
  Run(2, 0.1f);
  EXPECT_NEAR(value, 0.2f, 1e-4f);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenControlTest, TweensPlayedDuringAnUpdateBeginAtTheNextOne) {
  tweens.Play(ValueTween().To(1).Over(0.1f).OnComplete([&] {
    tweens.Play(PointTween().To({1, 0, 0}).Over(0.2f).Ease(Ease::Linear));
  }));
  tweens.Update(0.1f, 0.1f);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_EQ(point.x, 0);
  tweens.Update(0.1f, 0.1f);
  EXPECT_NEAR(point.x, 0.5f, 1e-4f);
}

TEST_F(TweenControlTest, KillAllFromACallbackStopsTheRestOfTheUpdate) {
  bool completed = false;
  tweens.Play(ValueTween().To(1).Over(0.1f).OnComplete([&] { tweens.KillAll(); }));
  tweens.Play(PointTween().To({1, 0, 0}).Over(0.1f).OnComplete([&] { completed = true; }));
  tweens.Update(0.1f, 0.1f);
  EXPECT_FALSE(completed);
  EXPECT_EQ(point.x, 0);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenControlTest, AFaultEndsOnlyThatTweenWithALogLine) {
  tweens.Play(Tween::Float([] { return 0.0f; }, [](float) { throw std::runtime_error("label is gone"); }).To(1).Over(1));
  tweens.Play(ValueTween().To(1).Over(1).Ease(Ease::Linear));
  Run(5, 0.1f);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("label is gone"), std::string::npos);
  EXPECT_EQ(tweens.Count(), 1u);
}

TEST_F(TweenControlTest, ADefPlaysOnce) {
  auto t = ValueTween().To(1).Over(1).Ease(Ease::Linear);
  tweens.Play(t);
  tweens.Play(t);
  EXPECT_EQ(tweens.Count(), 1u);
  EXPECT_EQ(logged.size(), 1u);
  Run(5, 0.1f);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace tg::test
