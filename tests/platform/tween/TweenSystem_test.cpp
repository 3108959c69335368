// The scene's tween system and the entity adapters.
#include "platform/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include "platform/scene/Engine.h"

namespace tg {
namespace {

class Mover : public Component {
  TG_COMPONENT(Mover)
};
void Mover::Describe(TypeBuilder<Mover>& t) { t.Name("Mover"); }

class TweenSystemTest : public ::testing::Test {
 protected:
  TweenSystemTest() {
    engine.SetLogSink([this](LogLevel, const std::string& line) { log.push_back(line); });
    scene = &engine.SetScene(std::make_unique<Scene>(engine, "tween test"));
    entity = &scene->CreateEntity("crate");
  }
  void Frames(int n, float dt = 0.05f) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }

  Engine engine;
  std::vector<std::string> log;
  Scene* scene = nullptr;
  Entity* entity = nullptr;
};

TEST_F(TweenSystemTest, RunsInTheScenesFrame) {
  Mover& mover = entity->AddComponent<Mover>();
  Tweens(mover).Play(EntityTween::LocalPosition(*entity).To({0, 0, 10}).Over(1).Ease(Ease::Linear));
  EXPECT_TRUE(Tweens(*scene).IsTweening(entity));
  Frames(10);
  EXPECT_NEAR(entity->LocalPosition().z, 5, 1e-3f);
  Frames(10);
  EXPECT_EQ(entity->LocalPosition(), Vec3(0, 0, 10));
  EXPECT_FALSE(Tweens(*scene).IsTweening(entity));
}

TEST_F(TweenSystemTest, ScaledTweensStopAtTimeScaleZeroAndUnscaledOnesRun) {
  Entity& card = scene->CreateEntity("card");
  Tweens(*scene).Play(EntityTween::Scale(*entity).To(Vec3(2)).Over(1).Ease(Ease::Linear));
  Tweens(*scene).Play(EntityTween::Scale(card).From(Vec3(0.5f)).Over(1).Ease(Ease::Linear).Unscaled());
  engine.time.timeScale = 0;
  Frames(10);
  EXPECT_EQ(entity->LocalScale(), Vec3(1));
  EXPECT_NEAR(card.LocalScale().x, 0.75f, 1e-3f);
}

TEST_F(TweenSystemTest, ADestroyedEntityEndsItsTweensQuietly) {
  bool completed = false;
  Tweens(*scene).Play(EntityTween::WorldY(*entity).To(2).Relative().Over(0.3f).OnComplete([&] { completed = true; }));
  Frames(2);
  scene->Destroy(*entity);
  Frames(10);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tweens(*scene).Count(), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenSystemTest, WorldAndLocalAxesFollowTheParent) {
  Entity& parent = scene->CreateEntity("parent");
  parent.SetPosition({0, 10, 0});
  entity->SetParent(&parent, false);
  Tweens(*scene).Play(EntityTween::WorldY(*entity).To(12).Over(0.5f));
  Tweens(*scene).Play(EntityTween::LocalX(*entity).To(3).Over(0.5f));
  Frames(10);
  EXPECT_NEAR(entity->Position().y, 12, 1e-4f);
  EXPECT_NEAR(entity->LocalPosition().y, 2, 1e-4f);
  EXPECT_NEAR(entity->LocalPosition().x, 3, 1e-4f);
}

TEST_F(TweenSystemTest, FullTurnOfTheLocalRotation) {
  Tweens(*scene).Play(EntityTween::LocalRotation(*entity).To({0, 0, 360}).FullTurn().Over(1).Ease(Ease::Linear));
  Frames(5);
  EXPECT_NEAR(Angle(entity->LocalRotation(), FromEuler({0, 0, 90})), 0, 0.05f);
  Frames(15);
  EXPECT_NEAR(Angle(entity->LocalRotation(), kIdentity), 0, 0.05f);
}

TEST_F(TweenSystemTest, ShakesUseTheEnginesRandomAndReturn) {
  engine.random.Seed(3);
  entity->SetLocalScale(Vec3(1));
  Tweens(*scene).Play(EntityTween::ShakeScale(*entity).Over(0.3f).Strength(0.3f).Vibrato(10).Randomness(90));
  Frames(3);
  EXPECT_GT(glm::length(entity->LocalScale() - Vec3(1)), 1e-3f);
  Frames(4);
  EXPECT_EQ(entity->LocalScale(), Vec3(1));
}

TEST_F(TweenSystemTest, FaultsGoToTheEngineLog) {
  Tweens(*scene).Play(Tween::Float([] { return 0.0f; }, [](float) { throw Fault("reference not set"); }).To(1).Over(1));
  Frames(1);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("reference not set"), std::string::npos);
  EXPECT_NE(log[0].find("tween test"), std::string::npos);
}

TEST(TweenFields, EnumNamesMatchTheValues) {
  EXPECT_STREQ(EnumNames<Ease>::names[static_cast<int>(Ease::OutQuad)], "OutQuad");
  EXPECT_STREQ(EnumNames<Ease>::names[static_cast<int>(Ease::InOutBounce)], "InOutBounce");
  EXPECT_STREQ(EnumNames<LoopType>::names[static_cast<int>(LoopType::Yoyo)], "Yoyo");
}

}  // namespace
}  // namespace tg
