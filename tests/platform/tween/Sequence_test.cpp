// Sequences: append, insert, intervals, delay, completion.
#include "TweenFixture.h"

namespace tg::test {
namespace {

using SequenceTest = TweenFixture;

TEST_F(SequenceTest, AppendedPartsRunOneAfterAnother) {
  bool completed = false;
  tweens.Play(Tween::Sequence()
                  .Append(ValueTween().To(1).Over(1).Ease(Ease::Linear))
                  .AppendInterval(0.5f)
                  .Append(ValueTween().To(3).Over(1).Ease(Ease::Linear))
                  .OnComplete([&] { completed = true; }));
  Run(5, 0.1f);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  Run(10, 0.1f);  // 1.5 s: in the pause
  EXPECT_FLOAT_EQ(value, 1);
  Run(5, 0.1f);  // 2.0 s: the second part read its start (1) when it began
  EXPECT_NEAR(value, 2, 1e-4f);
  EXPECT_FALSE(completed);
  Run(6, 0.1f);
  EXPECT_FLOAT_EQ(value, 3);
  EXPECT_TRUE(completed);
}

TEST_F(SequenceTest, InsertedPartsRunTogetherAndAppendFollowsTheLongest) {
  value = 1;
  tweens.Play(Tween::Sequence()
                  .Insert(0, ValueTween().From(0).Over(0.25f).Ease(Ease::Linear))
                  .Insert(0, PointTween().To({0, 25, 0}).Relative().Over(0.5f).Ease(Ease::Linear))
                  .Append(ValueTween().To(0).Over(0.25f).Ease(Ease::Linear)));
  EXPECT_FLOAT_EQ(value, 0);
  Run(3, 0.1f);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_NEAR(point.y, 15, 1e-3f);
  Run(3, 0.1f);  // 0.6 s: the fade began at 0.5 s, when the slide ended
  EXPECT_NEAR(point.y, 25, 1e-3f);
  EXPECT_NEAR(value, 0.6f, 1e-3f);
  Run(2, 0.1f);
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(SequenceTest, FromPartsJumpWhenPlayedAndTheDelayHoldsTheTimeline) {
  value = 1;
  bool completed = false;
  tweens.Play(Tween::Sequence()
                  .Append(ValueTween().From(0).Over(0.5f).Ease(Ease::Linear))
                  .AppendInterval(0.5f)
                  .Append(ValueTween().To(0).Over(0.25f))
                  .Delay(1)
                  .OnComplete([&] { completed = true; }));
  EXPECT_FLOAT_EQ(value, 0);  // invisible during the delay
  Run(10, 0.1f);
  EXPECT_NEAR(value, 0, 1e-4f);
  Run(5, 0.1f);
  EXPECT_FLOAT_EQ(value, 1);
  Run(7, 0.1f);  // 2.2 s
  EXPECT_FALSE(completed);
  Run(1, 0.1f);  // 2.3 s: past the end at 1 + 1.25 s
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(SequenceTest, InsertAfterTheEndExtendsTheTimeline) {
  bool completed = false;
  tweens.Play(Tween::Sequence()
                  .Append(ValueTween().To(1).Over(0.2f))
                  .Insert(1, PointTween().To({1, 1, 1}).Over(0.2f))
                  .OnComplete([&] { completed = true; }));
  Run(9, 0.1f);
  EXPECT_FALSE(completed);
  EXPECT_EQ(point, Vec3(0));
  Run(3, 0.1f);
  EXPECT_TRUE(completed);
  EXPECT_EQ(point, Vec3(1));
}

TEST_F(SequenceTest, MatchesTheTargetsOfItsRunningParts) {
  int label = 0, sequenceKey = 0;
  tweens.Play(Tween::Sequence()
                  .Append(ValueTween().To(1).Over(0.2f).Target(&label))
                  .AppendInterval(1)
                  .Target(&sequenceKey));
  EXPECT_TRUE(tweens.IsTweening(&label));
  EXPECT_TRUE(tweens.IsTweening(&sequenceKey));
  Run(3, 0.1f);
  EXPECT_FALSE(tweens.IsTweening(&label));
  EXPECT_TRUE(tweens.IsTweening(&sequenceKey));
}

TEST_F(SequenceTest, CompletingASequenceCompletesEveryPart) {
  int key = 0;
  int completions = 0;
  tweens.Play(Tween::Sequence()
                  .Append(ValueTween().To(1).Over(1).OnComplete([&] { ++completions; }))
                  .Append(PointTween().To({2, 2, 2}).Over(1).OnComplete([&] { ++completions; }))
                  .OnComplete([&] { ++completions; })
                  .Target(&key));
  Run(1, 0.1f);
  tweens.Kill(&key);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_EQ(point, Vec3(2));
  EXPECT_EQ(completions, 3);
}

TEST_F(SequenceTest, EndlessPartsPlayOneCycle) {
  bool completed = false;
  tweens.Play(Tween::Sequence()
                  .Append(ValueTween().To(1).Over(0.2f).Loops(-1))
                  .OnComplete([&] { completed = true; }));
  Run(3, 0.1f);
  EXPECT_TRUE(completed);
  EXPECT_EQ(logged.size(), 1u);
}

TEST_F(SequenceTest, UnscaledSequenceDrivesItsPartsOnRealTime) {
  tweens.Play(Tween::Sequence().Append(ValueTween().To(1).Over(1).Ease(Ease::Linear)).Unscaled());
  for (int i = 0; i < 5; ++i) tweens.Update(0, 0.1f);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace tg::test
