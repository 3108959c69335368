/*
 * Runs AnimatePosition in a small presentation world and checks what starts it, when its sounds
 * play and where it ends up. A test sets the fields while the crate is not yet active, calls
 * SetActive(true), then lets frames or seconds pass. Sounds are checked by counting plays of named
 * clips. The last part covers AnimateScale too, since both components enable a follower when they
 * finish.
 */
#include <gtest/gtest.h>

#include "PresentationWorld.h"
#include "presentation/AnimatePosition.h"
#include "presentation/AnimateScale.h"
#include "support/CaseName.h"

namespace tg::presentation_testing {
namespace {

// Stands in for the next animation of a chain: enabled when one completes.
class ChainProbe : public Component {
  TG_COMPONENT(ChainProbe)
};
void ChainProbe::Describe(TypeBuilder<ChainProbe>& t) { t.Name("ChainProbe"); }

class AnimatePositionTest : public ::testing::Test {
 protected:
  // An animated crate out of view, with an audio source for its sounds.
  AnimatePosition& MakeAnimated(Vec3 position = PresentationWorld::kOutOfView) {
    Entity& e = world.MakeVisible("crate", position);
    e.AddComponent<AudioSource>();
    AnimatePosition& anim = e.AddComponent<AnimatePosition>();
    // The start clip doubles as a start counter, because the number of its plays tells how often
    // the animation began.
    anim.soundOnStart = PresentationWorld::Clip("start");
    return anim;
  }

  PresentationWorld world;
};

TEST_F(AnimatePositionTest, WaitingForTriggerAndViewStartsAtTheFirstOfThemOnce) {
  AnimatePosition& anim = MakeAnimated();
  anim.onTrigger = true;
  anim.onVisible = true;
  Entity& e = anim.GetEntity();
  e.SetActive(true);
  world.Frames(2);
  EXPECT_EQ(world.Plays("start"), 0) << "nothing starts it while it waits";

  // A collider on layer 10 is ignored, so the animation goes on waiting.
  anim.OnTriggerEnter(world.MakeCollider(10));
  EXPECT_EQ(world.Plays("start"), 0) << "only the vehicle's layer counts";

  e.SetPosition(PresentationWorld::kInView);
  world.Frames(2);
  EXPECT_EQ(world.Plays("start"), 1) << "became visible first";

  // Now the layer is right, but the animation has already started. Leaving the view and coming
  // back is tried as well, and the count must stay at 1.
  anim.OnTriggerEnter(world.MakeCollider(Player::kVehicleLayer));
  e.SetPosition(PresentationWorld::kOutOfView);
  world.Frames(2);
  e.SetPosition(PresentationWorld::kInView);
  world.Frames(2);
  EXPECT_EQ(world.Plays("start"), 1) << "later entries and views start nothing more";
}

TEST_F(AnimatePositionTest, TheStartSoundPlaysAtOnceAndTheMoveWaitsForTheDelay) {
  AnimatePosition& anim = MakeAnimated(Vec3(0));
  // The delay holds back the move and not the sound. After one frame and 1.9 s the crate has not
  // moved; 0.6 s later it is about half a second into its way from 0 to 4.
  anim.delay = 2;
  anim.targetPos = Vec3(0, 4, 0);
  anim.ease = Ease::Linear;
  Entity& e = anim.GetEntity();
  e.SetActive(true);
  world.Frames(1);
  EXPECT_EQ(world.Plays("start"), 1);
  world.Run(1.9f);
  EXPECT_TRUE(Near(e.LocalPosition(), Vec3(0), 1e-3f));
  world.Run(0.6f);
  EXPECT_GT(e.LocalPosition().y, 1.0f);
  EXPECT_LT(e.LocalPosition().y, 4.0f);
}

TEST_F(AnimatePositionTest, TheOffsetIsAddedAfterTheTweenSoAToTweenStartsFromIt) {
  AnimatePosition& anim = MakeAnimated(Vec3(0));
  anim.initOffset = Vec3(0, 0, 5);
  anim.targetPos = Vec3(1, 0, 0);
  anim.loops = 1;
  anim.GetEntity().SetActive(true);
  world.Run(1.2f);
  // The end has x 1 from targetPos and z 5 from initOffset. A move to targetPos as an absolute
  // place would end at z 0 and lose the offset.
  EXPECT_TRUE(Near(anim.GetEntity().LocalPosition(), Vec3(1, 0, 5), 1e-3f));
}

TEST_F(AnimatePositionTest, RandomDirectionFlipsOnlyXAndBothWaysHappen) {
  std::vector<AnimatePosition*> all;
  // If both directions are equally likely, all 24 going the same way has a chance of 1 in 2^23,
  // about one in eight million, so the bounds below practically never fail by luck.
  for (int i = 0; i < 24; ++i) {
    AnimatePosition& anim = MakeAnimated(Vec3(0));
    anim.randomDir = true;
    anim.targetPos = Vec3(2, 3, 4);
    anim.GetEntity().SetActive(true);
    all.push_back(&anim);
  }
  world.Frames(1);
  int flipped = 0;
  for (AnimatePosition* anim : all) {
    // The flip is written into targetPos itself, so it can be read from the component without
    // waiting for the move.
    EXPECT_EQ(std::abs(anim->targetPos.x), 2.0f);
    EXPECT_EQ(anim->targetPos.y, 3.0f);
    EXPECT_EQ(anim->targetPos.z, 4.0f);
    flipped += anim->targetPos.x < 0;
  }
  EXPECT_GT(flipped, 0);
  EXPECT_LT(flipped, 24);
}

TEST_F(AnimatePositionTest, CycleEndsPlayTheStepSoundAndSpawnEverySecondCycle) {
  Entity& spark = world.Make("spark");  // an inactive template
  AnimatePosition& anim = MakeAnimated(Vec3(0, 0, 3));
  anim.soundOnStep = PresentationWorld::Clip("step");
  anim.spawnOnStep = Template{&spark, "spark"};
  anim.loops = 4;
  anim.duration = 0.5f;
  anim.GetEntity().SetActive(true);
  // Four cycles of 0.5 s end at 2.0 s; the extra 0.2 s lets the last cycle end be handled before
  // counting.
  world.Run(2.2f);
  EXPECT_EQ(world.Plays("step"), 4);
  int spawned = 0;
  for (Entity* root : world.scene->Roots())
    if (root != &spark && root->Name().rfind("spark", 0) == 0) {
      ++spawned;
      EXPECT_TRUE(Near(root->Position(), Vec3(0, 0, 3), 1e-3f)) << "back at its start after an even cycle";
    }
  EXPECT_EQ(spawned, 2) << "at the end of cycles 2 and 4";
}

// Both movers enable the next animation only when a finite run completes.
struct ChainCase {
  // The name serves as the test's name through CaseName. Loops of -1 means an endless run, which
  // never reaches the completion that enables the follower.
  const char* name;
  bool scale;
  int loops;
  bool enabled;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of ChainCase. Without
// it a failure would print the raw bytes of the struct.
void PrintTo(const ChainCase& c, std::ostream* os) {
  *os << c.name << " (" << (c.scale ? "AnimateScale" : "AnimatePosition") << ", loops " << c.loops << ")";
}

class ChainTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainTest, ActivateOtherOnlyAfterAFiniteRun) {
  const ChainCase c = GetParam();
  PresentationWorld world;
  Entity& e = world.MakeVisible("crate", PresentationWorld::kInView);
  ChainProbe& next = e.AddComponent<ChainProbe>();
  // The follower is disabled before the crate becomes active, so finding it enabled later means
  // that the animation did it.
  next.SetEnabled(false);
  if (c.scale) {
    AnimateScale& anim = e.AddComponent<AnimateScale>();
    anim.targetScale = Vec3(2);
    // AnimateScale is told to begin by itself, while the AnimatePosition below starts on
    // activation with its default flags.
    anim.onStart = true;
    anim.loops = c.loops;
    anim.activateOther = &next;
  } else {
    AnimatePosition& anim = e.AddComponent<AnimatePosition>();
    anim.loops = c.loops;
    anim.activateOther = &next;
  }
  e.SetActive(true);
  // Long enough for two cycles at the default duration. Lengthen this if that default grows, or
  // the finite cases will fail.
  world.Run(5);
  EXPECT_EQ(next.Enabled(), c.enabled);
}

INSTANTIATE_TEST_SUITE_P(Movers, ChainTest,
                         ::testing::Values(ChainCase{"PositionTwoLoopsEnables", false, 2, true},
                                           ChainCase{"PositionForeverNeverEnables", false, -1, false},
                                           ChainCase{"ScaleTwoLoopsEnables", true, 2, true},
                                           ChainCase{"ScaleForeverNeverEnables", true, -1, false}),
                         testing_support::CaseName());

}  // namespace
}  // namespace tg::presentation_testing
