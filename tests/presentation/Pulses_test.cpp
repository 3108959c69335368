/*
 * Checks the tweens that pulse a scale, a colour or a light's intensity. Each test sets up an
 * inactive entity, activates it and samples the animated value at times chosen around the start,
 * the turning point or the end of a cycle. What starts a pulse differs: activation, coming into
 * the camera's view, or a repeating interval. Several tests use linear easing, which makes the
 * values between the ends easy to work out.
 */
#include <gtest/gtest.h>

#include "PresentationWorld.h"
#include "platform/render/Light.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/AnimateColor.h"
#include "presentation/AnimateLight.h"
#include "presentation/AnimateScale.h"

namespace tg::presentation_testing {
namespace {

// Two loops are one way out and one way back, so the target is reached after 1 s and the original
// scale after 2 s. The target's z of 2 is ignored in favour of 1.
TEST(AnimateScaleTest, PulsesToTheTargetXAndYWithZAtOne) {
  PresentationWorld world;
  Entity& e = world.Make("pulse");
  AnimateScale& anim = e.AddComponent<AnimateScale>();
  anim.targetScale = Vec3(2, 2, 2);
  anim.onStart = true;
  anim.loops = 2;
  e.SetActive(true);
  world.Run(1.0f);
  EXPECT_TRUE(Near(e.LocalScale(), Vec3(2, 2, 1), 1e-3f));
  world.Run(1.1f);
  EXPECT_TRUE(Near(e.LocalScale(), Vec3(1), 1e-3f));
}

// No pulse is started here, so the scale seen is just what the component sets up: 3 for a to
// tween, the untouched 1 for a from tween.
TEST(AnimateScaleTest, TheInitialScaleIsSetForToTweensOnly) {
  for (bool from : {false, true}) {
    PresentationWorld world;
    Entity& e = world.Make("pulse");
    AnimateScale& anim = e.AddComponent<AnimateScale>();
    anim.initScale = Vec3(3);
    anim.from = from;
    e.SetActive(true);
    world.Frames(1);
    EXPECT_TRUE(Near(e.LocalScale(), from ? Vec3(1) : Vec3(3), 1e-3f)) << "from " << from;
  }
}

TEST(AnimateScaleTest, EveryBecameVisibleAddsAnotherPulse) {
  PresentationWorld world;
  Entity& e = world.MakeVisible("pulse", PresentationWorld::kInView);
  AnimateScale& anim = e.AddComponent<AnimateScale>();
  anim.targetScale = Vec3(2, 2, 1);
  anim.isRelative = true;
  anim.loops = 1;
  anim.ease = Ease::Linear;
  e.SetActive(true);
  world.Run(1.2f);
  // A relative pulse of +2 on x and y; z, always aimed at 1, goes up by 1.
  EXPECT_TRUE(Near(e.LocalScale(), Vec3(3, 3, 2), 1e-3f));
  // One frame out of view is needed, since only a change from invisible to visible starts the next
  // pulse. Being relative, that pulse adds to the 3, 3, 2 already reached.
  e.SetPosition(PresentationWorld::kOutOfView);
  world.Frames(1);
  e.SetPosition(PresentationWorld::kInView);
  world.Run(1.2f);
  EXPECT_TRUE(Near(e.LocalScale(), Vec3(5, 5, 3), 1e-3f));
}

TEST(AnimateColorTest, JumpsToTheTargetAndFadesBackOnSpriteImageAndText) {
  PresentationWorld world;
  const Color own(1, 0, 0, 1);
  Entity& canvas = world.Make("Canvas");
  canvas.AddComponent<Canvas>();
  Entity& e = world.Make("glow", Vec3(0), &canvas);
  e.SetActive(true);
  e.AddComponent<RectTransform>();
  SpriteRenderer& sprite = e.AddComponent<SpriteRenderer>();
  Image& image = e.AddComponent<Image>();
  Text& text = e.AddComponent<Text>();
  sprite.color = image.color = text.color = own;
  e.SetActive(false);
  AnimateColor& anim = e.AddComponent<AnimateColor>();
  anim.loops = 1;
  anim.ease = Ease::Linear;
  canvas.SetActive(true);
  e.SetActive(true);
  world.Frames(1);
  // The own colour has no green, so a high y right after the start shows that the tween began at
  // the target colour.
  for (Color c : {sprite.color, image.color, text.color}) EXPECT_GT(c.y, 0.9f);
  world.Run(1.1f);
  for (Color c : {sprite.color, image.color, text.color}) EXPECT_TRUE(Near(c, own, 1e-3f));
}

TEST(AnimateColorTest, AToTweenEndsAtTheTarget) {
  PresentationWorld world;
  Entity& e = world.Make("glow");
  SpriteRenderer& sprite = e.AddComponent<SpriteRenderer>();
  sprite.color = Color(0, 0, 1, 1);
  AnimateColor& anim = e.AddComponent<AnimateColor>();
  anim.from = false;
  anim.targetColor = Color(0, 1, 0, 1);
  // A single loop has no way back, so the colour remains at the target after the tween ends.
  anim.loops = 1;
  e.SetActive(true);
  world.Run(1.2f);
  EXPECT_TRUE(Near(sprite.color, Color(0, 1, 0, 1), 1e-3f));
}

class AnimateLightTest : public ::testing::Test {
 protected:
  // The lamp is left inactive so that each test can choose loops before the component starts.
  AnimateLightTest() {
    Entity& e = world.Make("lamp");
    light = &e.AddComponent<Light>();
    light->intensity = 0.5f;
    anim = &e.AddComponent<AnimateLight>();
    anim->intesity = 2;
    anim->duration = 0.25f;
    anim->ease = Ease::Linear;
  }
  PresentationWorld world;
  Light* light;
  AnimateLight* anim;
};

TEST_F(AnimateLightTest, FlashesEveryIntervalFromTheFlashIntensityBack) {
  anim->loops = 1;
  anim->GetEntity().SetActive(true);
  world.Run(0.95f);
  EXPECT_FLOAT_EQ(light->intensity, 0.5f) << "the first flash waits one interval";
  // At about 1.05 s the flash is 0.05 s old and has faded from 2 to roughly 2 - 1.5 * 0.05 / 0.25
  // = 1.7. It is over well before the next sample at 1.35 s.
  world.Run(0.1f);
  EXPECT_GT(light->intensity, 1.2f);
  world.Run(0.3f);
  EXPECT_FLOAT_EQ(light->intensity, 0.5f);
  world.Run(0.7f);
  EXPECT_GT(light->intensity, 1.2f) << "and again one interval later";
}

TEST_F(AnimateLightTest, EndlessFlashesNeitherPileUpNorDrift) {
  anim->loops = -1;
  anim->GetEntity().SetActive(true);
  // A pass lasts 1.05 s, so the loop ends at 4.2 s, after the fourth flash and before the fifth.
  for (int second = 1; second <= 4; ++second) {
    // Just before each new flash an endless yoyo of 0.25 s cycles is mid-way.
    world.Run(0.9f);
    world.Run(0.1f);
    world.Run(0.05f);
  }
  // Four flashes started; the light keeps flashing between 0.5 and 2.
  float lo = 10, hi = 0;
  // If a new flash took the half-faded intensity as its resting value, the lowest reading would
  // climb above 0.5. A frame changes the light by 1.5 / 15 = 0.1, so sampling can miss an extreme
  // by up to 0.05, which is the tolerance.
  for (int i = 0; i < 60; ++i) {
    world.Frames(1);
    lo = std::min(lo, light->intensity);
    hi = std::max(hi, light->intensity);
  }
  EXPECT_NEAR(lo, 0.5f, 0.05f);
  EXPECT_NEAR(hi, 2.0f, 0.05f);
}

TEST(AnimateLightFaultTest, WithoutALightTheStartIsLoggedAndNothingFlashes) {
  PresentationWorld world;
  Entity& e = world.Make("lamp");
  e.AddComponent<AnimateLight>();
  e.SetActive(true);
  // Long enough for two intervals to pass, so a flash attempted without a light would also have
  // had its turn.
  world.Run(2.5f);
  EXPECT_TRUE(world.Logged("Light"));
}

}  // namespace
}  // namespace tg::presentation_testing
