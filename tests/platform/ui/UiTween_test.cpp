/*
 * Plays tweens on images, labels, groups and rectangles and checks their values halfway and past
 * the end. The TweenManager belongs to the fixture, so it advances through Run and not with the
 * engine's frames. With linear easing over one second, five steps of 0.1 reach the middle, which
 * makes the expected values simple averages.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UiTween.h"

namespace tg::test {
namespace {

class UiTweenTest : public ::testing::Test {
 protected:
  // Ten steps add up to one second, but rounding can leave the sum just short, so the tests run
  // five and then six to be past the end.
  void Run(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) tweens.Update(dt, dt);
  }

  UiTestScene ui;
  // The elements below are built from ui and canvas, so both must be declared before them.
  TweenManager tweens{TweenHost{.log = [](const Object*, const std::string&) {}}};
  Canvas& canvas = ui.MakeCanvas();
  Image& bar = ui.MakeImage("energyBar", canvas.GetEntity(), {.size = {200, 20}});
  Label& label = ui.MakeRect("text", canvas.GetEntity()).GetEntity().AddComponent<Label>();
  OpacityGroup& group = canvas.GetEntity().AddComponent<OpacityGroup>();
  RectTransform& footer = ui.MakeRect("footer", canvas.GetEntity(), {.position = {0, -800}, .size = {1080, 200}});
};

TEST_F(UiTweenTest, FillAndColourOfImages) {
  bar.SetFillAmount(0);
  tweens.Play(UiTween::Fill(bar).To(0.5f).Over(1).Ease(Ease::Linear));
  tweens.Play(UiTween::ColorOf(bar).To(Color(1, 0, 0, 1)).Over(1).Ease(Ease::Linear));
  Run(5);
  EXPECT_NEAR(bar.FillAmount(), 0.25f, 1e-4f);
  // Green goes from the default 1 to 0 and is 0.5 halfway; red stays at 1.
  EXPECT_NEAR(bar.color.y, 0.5f, 1e-4f);
  Run(6);
  EXPECT_FLOAT_EQ(bar.FillAmount(), 0.5f);
  EXPECT_EQ(bar.color, Color(1, 0, 0, 1));
  // An overshooting ease cannot push the fill past full.
  tweens.Play(UiTween::Fill(bar).To(1).Over(1).Ease(Ease::OutBack));
  // After 0.6 s the usual OutBack curve is near 1.1, so without a limit the fill would be about
  // 0.5 + 0.5 x 1.1 = 1.05.
  Run(6);
  EXPECT_LE(bar.FillAmount(), 1);
}

TEST_F(UiTweenTest, AlphaOfGroupsAndLabels) {
  tweens.Play(UiTween::GroupAlpha(group).To(0).Over(1).Ease(Ease::Linear));
  tweens.Play(UiTween::Alpha(label).From(0).Over(1).Ease(Ease::Linear));
  EXPECT_FLOAT_EQ(label.color.w, 0);  // a from-tween jumps at once
  Run(5);
  EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
  EXPECT_NEAR(label.color.w, 0.5f, 1e-4f);
  // The alpha tween must leave the colour channels alone.
  EXPECT_EQ(Vec3(label.color), Vec3(1));
}

TEST_F(UiTweenTest, AnchoredPositionAxes) {
  tweens.Play(UiTween::AnchoredY(footer).From(-200).Over(1).Ease(Ease::Linear));
  EXPECT_FLOAT_EQ(footer.AnchoredPosition().y, -200);
  // Both tweens write the same position, so each must keep the other's axis. Halfway, x is between
  // 0 and 100 at 50, and y between -200 and -800 at -500.
  tweens.Play(UiTween::AnchoredX(footer).To(100).Over(1).Ease(Ease::Linear));
  Run(5);
  EXPECT_NEAR(footer.AnchoredPosition().x, 50, 1e-3f);
  EXPECT_NEAR(footer.AnchoredPosition().y, -500, 1e-3f);
  Run(6);
  EXPECT_EQ(footer.AnchoredPosition(), Vec2(100, -800));
  tweens.Play(UiTween::AnchoredPosition(footer).To({0, 0}).Over(1));
  // Position tweens are registered under the entity, while the text and image tweens below are
  // found under their component. Kill and IsTweening need the matching object.
  EXPECT_TRUE(tweens.IsTweening(&footer.GetEntity()));
}

TEST_F(UiTweenTest, TextRevealAndTargets) {
  label.text = "";
  tweens.Play(UiTween::Text(label).To("1234").Over(1).Ease(Ease::Linear));
  Run(5);
  // Half of four characters are shown.
  EXPECT_EQ(label.text, "12");
  EXPECT_TRUE(tweens.IsTweening(&label));
  tweens.Play(UiTween::ColorOf(bar).To(Color(0)).Over(1));
  // No time passes between Play and Kill, yet the colour is already the end value: killing a tween
  // here completes it.
  tweens.Kill(&bar);
  EXPECT_EQ(bar.color, Color(0));
  EXPECT_FALSE(tweens.IsTweening(&bar));
}

TEST_F(UiTweenTest, ATweenOfADestroyedElementEndsQuietly) {
  tweens.Play(UiTween::Fill(bar).To(0).Over(1));
  ui.scene->Destroy(bar.GetEntity());
  // Tweens are not advanced by this frame, so the manager still holds one for a freed component.
  // The next Run has to drop it without touching the image.
  ui.engine.Frame(0.016f);  // the entity is freed at the end of the frame
  Run(3);
  EXPECT_EQ(tweens.Count(), 0u);
}

}  // namespace
}  // namespace tg::test
