/*
 * Drives an Animator through whole engine frames and reads the outcome from the transforms of the
 * nodes it moves. The fixture builds a controller of three clips and a hierarchy of enemy, body
 * and arm; a test calls Play or CrossFade, runs frames of 0.1 s and compares poses with values
 * worked out from the keyframes. Track paths such as "body/arm" start below the entity that holds
 * the Animator, which lets a clone animate its own children.
 */
#include "platform/render/Animator.h"

#include <gtest/gtest.h>

#include "RenderTestScene.h"

namespace tg {
namespace {

AnimationTrack Track(const std::string& node, AnimatedProperty p, std::vector<AnimationKey> keys) {
  AnimationTrack t;
  t.node = node;
  t.property = p;
  t.keys = std::move(keys);
  return t;
}

AnimationClip Clip(const std::string& name, float length, bool loop, std::vector<AnimationTrack> tracks) {
  AnimationClip c;
  c.name = name;
  c.length = length;
  c.loop = loop;
  c.tracks = std::move(tracks);
  return c;
}

class AnimatorTest : public ::testing::Test, protected test::RenderTestScene {
 protected:
  AnimatorTest() {
    auto c = std::make_shared<AnimatorController>();
    c->defaultState = "idle";
    // idle holds the arm at x = 0; walk slides it 0 -> 4 over 1 s and loops;
    // attack raises it to y = 2 once over 0.5 s and turns the body.
    c->states.push_back(Clip("idle", 1, true, {Track("body/arm", AnimatedProperty::Position, {{0, {0, 0, 0}}})}));
    c->states.push_back(
        Clip("walk", 1, true, {Track("body/arm", AnimatedProperty::Position, {{0, {0, 0, 0}}, {1, {4, 0, 0}}})}));
    c->states.push_back(Clip("attack", 0.5f, false,
                             {Track("body/arm", AnimatedProperty::Position, {{0, {0, 0, 0}}, {0.5f, {0, 2, 0}}}),
                              Track("body", AnimatedProperty::Rotation, {{0, {0, 0, 0}}, {0.5f, {0, 90, 0}}})}));
    Entity& enemy = scene->CreateEntity("enemy");
    body = &scene->CreateEntity("body", &enemy);
    arm = &scene->CreateEntity("arm", body);
    // Not the default scale, so a test can tell a property left alone from one reset to 1.
    arm->SetLocalScale({1, 2, 1});
    animator = &enemy.AddComponent<Animator>();
    animator->controller = c;
  }

  // Frames of 0.1 s of game time.
  void Run(int frames) {
    // The first frame after Play already advances the state, so n frames put it at n x 0.1 s.
    for (int i = 0; i < frames; ++i) engine.Frame(0.1f);
  }

  Entity* body;
  Entity* arm;
  Animator* animator;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndPlaysKeyframes) {
  Run(1);
  EXPECT_EQ(animator->CurrentStateName(), "idle");
  animator->Play("walk");
  // 0.5 s into a slide of 4 units per second: x = 2.
  Run(5);
  EXPECT_NEAR(arm->LocalPosition().x, 2, 1e-3f);
  Run(7);  // 1.2 s: looped round
  EXPECT_NEAR(arm->LocalPosition().x, 0.8f, 1e-3f);
  // Properties no state animates keep their placement.
  EXPECT_EQ(arm->LocalScale(), Vec3(1, 2, 1));
}

TEST_F(AnimatorTest, PlayingTheCurrentStateAgainDoesNotRestartIt) {
  animator->Play("walk");
  Run(3);
  animator->Play("walk");
  // Four frames since the first Play give 4 x 0.4 = 1.6; a restart would leave the arm at 0.4.
  Run(1);
  EXPECT_NEAR(arm->LocalPosition().x, 1.6f, 1e-3f);
}

TEST_F(AnimatorTest, StatesPlayedOnceHoldTheirLastPose) {
  animator->Play("attack");
  // 0.8 s into a clip of 0.5 s: the normalised time runs on to 1.6 while the pose stays at the
  // last key.
  Run(8);
  EXPECT_NEAR(arm->LocalPosition().y, 2, 1e-4f);
  EXPECT_GT(animator->NormalizedTime(), 1);
  EXPECT_NEAR(Angle(body->LocalRotation(), FromEuler({0, 90, 0})), 0, 0.01f);
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheRunningStateOverTheNormalisedLength) {
  animator->Play("walk");
  Run(5);  // arm at x = 2
  animator->CrossFade("attack", 0.4f);  // 0.4 x walk's 1 s = 0.4 s
  EXPECT_EQ(animator->CurrentStateName(), "attack");
  EXPECT_TRUE(animator->IsInTransition());
  Run(2);  // half way: walk at 0.7 s (x = 2.8), attack at 0.2 s (y = 0.8)
  EXPECT_NEAR(arm->LocalPosition().x, 1.4f, 1e-3f);
  EXPECT_NEAR(arm->LocalPosition().y, 0.4f, 1e-3f);
  // Attack alone has turned the body 0.2 / 0.5 x 90 = 36 degrees. Walk has no track for the body,
  // so its side of the blend is the unturned placement, and half way gives 18.
  EXPECT_NEAR(Angle(body->LocalRotation(), FromEuler({0, 18, 0})), 0, 0.05f);
  Run(2);
  EXPECT_FALSE(animator->IsInTransition());
  // The fade is over, so walk adds nothing to x, and attack at 0.4 s has raised the arm to 2 x 0.8
  // = 1.6.
  EXPECT_NEAR(arm->LocalPosition().x, 0, 1e-3f);
  EXPECT_NEAR(arm->LocalPosition().y, 1.6f, 1e-3f);
}

TEST_F(AnimatorTest, CrossFadeToTheStateBeingEnteredIsIgnoredButToTheCurrentOneRestartsIt) {
  animator->Play("attack");
  Run(3);
  animator->CrossFade("attack", 0.8f);  // 0.4 s
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_NEAR(animator->NormalizedTime(), 0, 1e-6f);
  Run(1);
  EXPECT_TRUE(animator->IsInTransition());
  // One frame into the 0.5 s clip this is 0.2, so a second restart would show as a drop to 0.
  const float t = animator->NormalizedTime();
  animator->CrossFade("attack", 0.8f);  // still fading into it
  EXPECT_NEAR(animator->NormalizedTime(), t, 1e-6f);
}

TEST_F(AnimatorTest, AnUnknownStateLogsOneLineAndChangesNothing) {
  animator->Play("walk");
  // Drops earlier lines, so the count below is one for each refused call.
  log.clear();
  animator->CrossFade("death4", 0.1f);
  animator->Play("death4");
  EXPECT_EQ(animator->CurrentStateName(), "walk");
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("no state \"death4\""), std::string::npos);
  EXPECT_NE(log[0].find("enemy"), std::string::npos);
}

TEST_F(AnimatorTest, AClonePlaysOnItsOwnNodes) {
  animator->Play("walk");
  Run(2);
  Entity& copy = scene->Clone(animator->GetEntity());
  Animator* other = copy.GetComponent<Animator>();
  ASSERT_TRUE(other);
  other->Play("attack");
  // Long enough for the copy to finish attack (y = 2), while the original goes on walking and
  // keeps y at 0.
  Run(5);
  EXPECT_NEAR(copy.Find("body/arm")->LocalPosition().y, 2, 1e-3f);
  EXPECT_NEAR(arm->LocalPosition().y, 0, 1e-4f);
}

}  // namespace
}  // namespace tg
