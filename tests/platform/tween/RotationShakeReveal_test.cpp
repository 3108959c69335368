// Rotation tweens, shakes and text reveals.
#include "TweenFixture.h"

#include <cctype>

namespace tg::test {
namespace {

class RotationShakeRevealTest : public TweenFixture {
 protected:
  Quat rotation = kIdentity;
  std::string text;
  std::function<Quat()> getRotation = [this] { return rotation; };
  std::function<void(Quat)> setRotation = [this](Quat q) { rotation = q; };
  RevealDef Reveal() {
    return Tween::Reveal([this] { return text; }, [this](std::string s) { text = std::move(s); });
  }
};

TEST_F(RotationShakeRevealTest, FullTurnGoesAllTheWayRound) {
  tweens.Play(Tween::Rotation(getRotation, setRotation).To({0, 360, 0}).FullTurn().Over(1).Ease(Ease::Linear));
  Run(5, 0.1f);
  EXPECT_NEAR(Angle(rotation, FromEuler({0, 180, 0})), 0, 0.01f);
  Run(5, 0.1f);
  EXPECT_NEAR(Angle(rotation, kIdentity), 0, 0.01f);
}

TEST_F(RotationShakeRevealTest, ShortestWayStandsStillForAFullTurn) {
  tweens.Play(Tween::Rotation(getRotation, setRotation).To({0, 360, 0}).Over(1).Ease(Ease::Linear));
  Run(5, 0.1f);
  EXPECT_NEAR(Angle(rotation, kIdentity), 0, 0.01f);
}

TEST_F(RotationShakeRevealTest, ShortestWayTakesTheShortArc) {
  rotation = FromEuler({0, 350, 0});
  tweens.Play(Tween::Rotation(getRotation, setRotation).To({0, 10, 0}).Over(1).Ease(Ease::Linear));
  Run(5, 0.1f);
  EXPECT_NEAR(Angle(rotation, kIdentity), 0, 0.05f);
}

TEST_F(RotationShakeRevealTest, RelativeIncrementalFullTurnsKeepTurning) {
  tweens.Play(Tween::Rotation(getRotation, setRotation)
                  .To({0, 0, 90})
                  .Relative()
                  .FullTurn()
                  .Over(1)
                  .Ease(Ease::Linear)
                  .Loops(3, LoopType::Incremental));
  Run(25, 0.1f);  // 2.5 cycles of 90 degrees
  EXPECT_NEAR(Angle(rotation, FromEuler({0, 0, 225})), 0, 0.05f);
}

TEST_F(RotationShakeRevealTest, ShakeMovesAroundAndReturnsExactly) {
  point = {1, 2, 3};
  int calls = 0;
  TweenManager seeded(TweenHost{.random = [&](float lo, float hi) { return lo + (hi - lo) * ((++calls % 7) / 7.0f); }});
  seeded.Play(Tween::Shake([this] { return point; }, [this](Vec3 p) { point = p; })
                  .Over(0.5f)
                  .Strength({0.3f, 0.3f, 0})
                  .Vibrato(10)
                  .Randomness(90));
  float largest = 0;
  for (int i = 0; i < 4; ++i) {
    seeded.Update(0.1f, 0.1f);
    Vec3 offset = point - Vec3(1, 2, 3);
    EXPECT_LE(std::abs(offset.x), 0.3f + 1e-5f);
    EXPECT_NEAR(offset.z, 0, 1e-6f);  // a zero strength axis stays still
    largest = std::max(largest, glm::length(offset));
  }
  EXPECT_GT(largest, 0.01f);
  seeded.Update(0.2f, 0.2f);
  EXPECT_EQ(point, Vec3(1, 2, 3));
  EXPECT_GT(calls, 0);
}

TEST_F(RotationShakeRevealTest, ShakePathFadesOut) {
  Random random(7);
  TweenRandom draw = [&](float lo, float hi) { return random.Range(lo, hi); };
  ShakeSettings settings;
  settings.strength = Vec3(2);
  ShakePath fading(settings, 1, draw);
  ASSERT_EQ(fading.WaypointCount(), 9u);
  // Waypoint i sits at t = (i + 1) / 10 with length 2 x (1 - i / 9).
  EXPECT_NEAR(glm::length(fading.At(0.1f)), 2, 1e-4f);
  EXPECT_LT(glm::length(fading.At(0.9f)), glm::length(fading.At(0.1f)));
  EXPECT_EQ(fading.At(0), Vec3(0));
  EXPECT_EQ(fading.At(1), Vec3(0));
  settings.fadeOut = false;
  ShakePath steady(settings, 1, draw);
  EXPECT_NEAR(glm::length(steady.At(0.9f)), 2, 1e-4f);
}

TEST_F(RotationShakeRevealTest, RotationShakeReturnsToItsStart) {
  rotation = FromEuler({0, 45, 0});
  Quat start = rotation;
  tweens.Play(Tween::ShakeRotation(getRotation, setRotation).Over(0.1f).Strength(5).Vibrato(10).FullRandomness());
  tweens.Update(0.05f, 0.05f);
  EXPECT_GT(Angle(rotation, start), 0.01f);
  EXPECT_LE(Angle(rotation, start), 5 * 1.8f);
  tweens.Update(0.05f, 0.05f);
  EXPECT_NEAR(Angle(rotation, start), 0, 1e-3f);
}

TEST_F(RotationShakeRevealTest, RevealShowsThePrefixAndScrambledNumerals) {
  text = "0/0";
  tweens.Play(Reveal().To("12/40").Over(1).Ease(Ease::Linear).Scramble());
  Run(5, 0.1f);
  ASSERT_EQ(text.size(), 5u);
  EXPECT_EQ(text.substr(0, 2), "12");
  for (char c : text.substr(2)) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << text;
  Run(5, 0.1f);
  EXPECT_EQ(text, "12/40");
}

TEST_F(RotationShakeRevealTest, RevealWithoutScrambleKeepsTheRestOfTheOldText) {
  text = "abcdef";
  tweens.Play(Reveal().To("XY").Over(1).Ease(Ease::Linear));
  Run(5, 0.1f);
  EXPECT_EQ(text, "Xbcdef");
  Run(5, 0.1f);
  EXPECT_EQ(text, "XY");
}

TEST_F(RotationShakeRevealTest, RevealCountsCodePointsAndLeavesTagsAsText) {
  text = "";
  tweens.Play(Reveal().To("\xC3\xA9<b>").Over(1).Ease(Ease::Linear));
  Run(3, 0.1f);  // 0.3 x 4 characters: one shown
  EXPECT_EQ(text, "\xC3\xA9");
  Run(5, 0.1f);  // 0.8 x 4: three shown
  EXPECT_EQ(text, "\xC3\xA9<b");
  Run(2, 0.1f);
  EXPECT_EQ(text, "\xC3\xA9<b>");
}

}  // namespace
}  // namespace tg::test
