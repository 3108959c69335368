// The scene's tween system and the entity adapters.
#include "platform/tween/TweenSystem.h"

#include <gmock/gmock.h>

#include "platform/scene/Engine.h"
#include "support/CaseName.h"

namespace tg {
namespace {

// Does what the test gives it when it starts and every frame.
class Mover : public Component {
  TG_COMPONENT(Mover)
 public:
  std::function<void(Mover&)> onStarted;
  std::function<void(Mover&)> onFrame;
  // Counts the frame ticks, the running one included, so onFrame sees 1 in the first tick.
  int frames = 0;
  void OnStarted() override {
    if (onStarted) onStarted(*this);
  }
  void OnFrame() override {
    // Counted before the callback runs, so a tick whose callback throws still counts;
    // OneFaultShape relies on this when it expects 10.
    ++frames;
    if (onFrame) onFrame(*this);
  }
};
void Mover::Describe(TypeBuilder<Mover>& t) { t.Name("Mover"); }

class TweenSystemTest : public ::testing::Test {
 protected:
  // The log sink goes in before the scene and entity are made, so lines logged while they are
  // created would land in `log` too. The engine takes ownership of the scene; `scene` and `entity`
  // just point into it.
  TweenSystemTest() {
    engine.SetLogSink([this](LogLevel, const std::string& line) { log.push_back(line); });
    scene = &engine.SetScene(std::make_unique<Scene>(engine, "tween test"));
    entity = &scene->CreateEntity("crate");
  }
  // With the default step of 0.05 s, 20 frames make one second of play.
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
  // 10 frames of 0.05 s are half of the one-second tween, and linear easing puts z at half of 10.
  Frames(10);
  EXPECT_NEAR(entity->LocalPosition().z, 5, 1e-3f);
  Frames(10);
  EXPECT_EQ(entity->LocalPosition(), Vec3(0, 0, 10));
  EXPECT_FALSE(Tweens(*scene).IsTweening(entity));
}

TEST_F(TweenSystemTest, ScaledTweensStopAtTimeScaleZeroAndUnscaledOnesRun) {
  Entity& card = scene->CreateEntity("card");
  Tweens(*scene).Play(EntityTween::Scale(*entity).To(Vec3(2)).Over(1).Ease(Ease::Linear));
  // From() runs from the given scale to the current one: 0.5 to 1, so 0.75 after half a second.
  Tweens(*scene).Play(EntityTween::Scale(card).From(Vec3(0.5f)).Over(1).Ease(Ease::Linear).Unscaled());
  // Set before the first frame, so the scaled tween never leaves its start value.
  engine.time.timeScale = 0;
  Frames(10);
  EXPECT_EQ(entity->LocalScale(), Vec3(1));
  EXPECT_NEAR(card.LocalScale().x, 0.75f, 1e-3f);
}

TEST_F(TweenSystemTest, ADestroyedEntityEndsItsTweensQuietly) {
  bool completed = false;
  Tweens(*scene).Play(EntityTween::WorldY(*entity).To(2).Relative().Over(0.3f).OnComplete([&] { completed = true; }));
  // Two frames are 0.1 s of 0.3 s, so the tween is still running when its entity is destroyed.
  Frames(2);
  scene->Destroy(*entity);
  // Another 0.5 s goes past the moment at which the tween would have completed.
  Frames(10);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tweens(*scene).Count(), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenSystemTest, WorldAndLocalAxesFollowTheParent) {
  Entity& parent = scene->CreateEntity("parent");
  parent.SetPosition({0, 10, 0});
  entity->SetParent(&parent, false);
  // The parent stands at y 10, so world y 12 is local y 2. Both tweens run on one entity at once,
  // and neither may overwrite the axis of the other.
  Tweens(*scene).Play(EntityTween::WorldY(*entity).To(12).Over(0.5f));
  Tweens(*scene).Play(EntityTween::LocalX(*entity).To(3).Over(0.5f));
  Frames(10);
  EXPECT_NEAR(entity->Position().y, 12, 1e-4f);
  EXPECT_NEAR(entity->LocalPosition().y, 2, 1e-4f);
  EXPECT_NEAR(entity->LocalPosition().x, 3, 1e-4f);
}

TEST_F(TweenSystemTest, FullTurnOfTheLocalRotation) {
  // As rotations, 0 and 360 degrees are the same, so a shortest path would not move at all. The
  // check at a quarter of the time (5 frames, 90 degrees) proves that the turn is really made.
  Tweens(*scene).Play(EntityTween::LocalRotation(*entity).To({0, 0, 360}).FullTurn().Over(1).Ease(Ease::Linear));
  Frames(5);
  EXPECT_NEAR(Angle(entity->LocalRotation(), FromEuler({0, 0, 90})), 0, 0.05f);
  Frames(15);
  EXPECT_NEAR(Angle(entity->LocalRotation(), kIdentity), 0, 0.05f);
}

TEST_F(TweenSystemTest, ShakesUseTheEnginesRandomAndReturn) {
  // A fixed seed makes the shake the same in each run, so the size of the offset checked below
  // does not vary.
  engine.random.Seed(3);
  entity->SetLocalScale(Vec3(1));
  Tweens(*scene).Play(EntityTween::ShakeScale(*entity).Over(0.3f).Strength(0.3f).Vibrato(10).Randomness(90));
  Frames(3);
  EXPECT_GT(glm::length(entity->LocalScale() - Vec3(1)), 1e-3f);
  // 7 frames are 0.35 s, past the end at 0.3 s. The scale must be back exactly, with no rest of
  // the shake left.
  Frames(4);
  EXPECT_EQ(entity->LocalScale(), Vec3(1));
}

TEST_F(TweenSystemTest, FaultsGoToTheEngineLog) {
  Tweens(*scene).Play(Tween::Float([] { return 0.0f; }, [](float) { throw Fault("reference not set"); }).To(1).Over(1));
  Frames(1);
  // An ASSERT, because the lines below index log[0].
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("reference not set"), std::string::npos);
  EXPECT_NE(log[0].find("tween test"), std::string::npos);
  // Played by no component: the scene stands for it.
  EXPECT_EQ(log[0], "scene on \"tween test\" during tween: reference not set");
}

// A fault in a frame tick and one in a tween's callback are told in the
// scene's one shape: component, entity path, operation, reason.
struct FaultSource {
  const char* name;
  const char* line;
  // Plays the tweens of the case; `fault` throws.
  std::function<void(Mover&, const std::function<void()>& fault)> play;
  // True when the test itself throws from the first frame tick; the tweens of such a case do
  // nothing.
  bool inFrameTick;
};

void PrintTo(const FaultSource& f, std::ostream* os) { *os << f.name; }

class OneFaultShape : public TweenSystemTest, public ::testing::WithParamInterface<FaultSource> {};

TEST_P(OneFaultShape, NamesComponentEntityAndOperationAndTheGameGoesOn) {
  Mover& mover = entity->AddComponent<Mover>();
  Entity& other = scene->CreateEntity("other");
  auto fault = [] { throw Fault("bad value"); };
  // Set after AddComponent, so the test needs OnStarted to run later, within Frames. The captured
  // locals are still alive then.
  mover.onStarted = [&](Mover& m) {
    GetParam().play(m, fault);
    // A sound tween beside the faulty one: it must still reach 1 after the fault.
    Tweens(m).Play(EntityTween::LocalX(other).To(1).Over(0.3f));
  };
  mover.onFrame = [&](Mover& m) {
    if (GetParam().inFrameTick && m.frames == 1) fault();
  };
  Frames(10);
  // Exactly one line, also where the fault sits in OnUpdate: a tween that went on after its fault
  // would log again in the next frame.
  EXPECT_THAT(log, ::testing::ElementsAre(GetParam().line));
  // The component that threw in its first tick must go on being ticked.
  EXPECT_EQ(mover.frames, 10);
  EXPECT_EQ(other.LocalPosition().x, 1);
}

INSTANTIATE_TEST_SUITE_P(
    , OneFaultShape,
    ::testing::Values(
        FaultSource{"AFrameTick", "Mover on \"crate\" during frame tick: bad value",
                    [](Mover&, const std::function<void()>&) {}, true},
        FaultSource{"ATweenCallback", "Mover on \"crate\" during tween: bad value",
                    [](Mover& m, const std::function<void()>& fault) {
                      Tweens(m).Play(EntityTween::LocalX(m.GetEntity()).To(1).Over(0.1f).OnComplete(fault));
                    },
                    false},
        FaultSource{"ATweenPlayedByATweensCallback", "Mover on \"crate\" during tween: bad value",
                    [](Mover& m, const std::function<void()>& fault) {
                      Entity& e = m.GetEntity();
                      // `fault` is captured by value because the parameter refers to a temporary
                      // std::function that is gone once play returns. The entity outlives the
                      // tween, so a reference is enough for it.
                      Tweens(m).Play(EntityTween::LocalX(e).To(1).Over(0.1f).OnComplete([&e, fault] {
                        // Played through the scene and not through the component, yet the expected
                        // line names Mover: a tween started inside a callback counts as played by
                        // whoever played the outer tween.
                        Tweens(*e.GetScene()).Play(EntityTween::LocalY(e).To(1).Over(0.1f).OnUpdate(fault));
                      }));
                    },
                    false}),
    testing_support::CaseName());

TEST_F(TweenSystemTest, AMisuseInATweensCallbackNamesTheComponentThatPlayedIt) {
  Mover& mover = entity->AddComponent<Mover>();
  Entity& other = scene->CreateEntity("other");
  mover.onStarted = [&](Mover& m) {
    Tweens(m).Play(EntityTween::LocalX(m.GetEntity()).To(1).Over(0.1f).OnComplete([&] {
      scene->Destroy(other);
      // The second call is the misuse. The line must name crate's Mover, which played the tween,
      // and mention "other" just as the reason.
      scene->Destroy(other);
    }));
  };
  Frames(5);
  EXPECT_THAT(log, ::testing::ElementsAre("Mover on \"crate\" during tween: Destroy: \"other\" is already destroyed"));
}

// The names are looked up by the enum's number, so adding or moving a value in one list without
// the other would shift the names. Values from different places in the lists are sampled.
TEST(TweenFields, EnumNamesMatchTheValues) {
  EXPECT_STREQ(EnumNames<Ease>::names[static_cast<int>(Ease::OutQuad)], "OutQuad");
  EXPECT_STREQ(EnumNames<Ease>::names[static_cast<int>(Ease::InOutBounce)], "InOutBounce");
  EXPECT_STREQ(EnumNames<LoopType>::names[static_cast<int>(LoopType::Yoyo)], "Yoyo");
}

}  // namespace
}  // namespace tg
