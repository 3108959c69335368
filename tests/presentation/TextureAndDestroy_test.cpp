/*
 * Checks how AnimateTexture, DestroyOffScreen and TimedObjectDestroy behave as time passes and
 * entities enter or leave the view. The fixtures build an inactive entity with its component, and
 * the tests adjust fields before activating it. Visibility is driven by moving the entity between
 * two fixed positions. Where an entity may be destroyed, a Ref taken beforehand tells whether it
 * still exists, because the plain reference must not be used afterwards.
 */
#include <gtest/gtest.h>

#include "PresentationWorld.h"
#include "presentation/AnimateTexture.h"
#include "presentation/DestroyOffScreen.h"
#include "presentation/TimedObjectDestroy.h"

namespace tg::presentation_testing {
namespace {

// --- AnimateTexture

class AnimateTextureTest : public ::testing::Test {
 protected:
  AnimateTextureTest() {
    shared = std::make_shared<Material>("conveyor");
    e.GetComponent<MeshRenderer>()->sharedMaterials = {shared};
    anim.offsetSpeed = Vec2(0.5f, 0);
    anim.initValue = Vec2(0.2f, 0);
  }
  // The renderer's own material in slot 0, which the animation writes to; `shared` is the one that
  // must stay untouched.
  Material& Own() { return *e.GetComponent<MeshRenderer>()->materials()[0]; }

  // Members are initialised in this order, so the world must come before the entity, and the
  // entity before its component. The constructor body runs after all of them.
  PresentationWorld world;
  Entity& e = world.MakeVisible("belt", PresentationWorld::kOutOfView);
  AnimateTexture& anim = e.AddComponent<AnimateTexture>();
  std::shared_ptr<Material> shared;
};

TEST_F(AnimateTextureTest, TheOffsetIsAFunctionOfTimeWheneverItBecameVisible) {
  e.SetActive(true);
  world.Run(0.5f);
  EXPECT_EQ(Own().GetTextureOffset("_MainTex"), Vec2(0)) << "still while out of view";
  e.SetPosition(PresentationWorld::kInView);
  world.Run(0.5f);
  ASSERT_NEAR(world.Now(), 1.0, 1e-4);
  // 0.2 + 0.5 * 1.0 s = 0.7. Counting only from the moment it came into view would give 0.2 + 0.5
  // * 0.5 = 0.45.
  EXPECT_NEAR(Own().GetTextureOffset("_MainTex").x, 0.7f, 1e-4f);
  EXPECT_EQ(shared->GetTextureOffset("_MainTex"), Vec2(0)) << "the shared material stays";
}

TEST_F(AnimateTextureTest, TilingIsSetOnceAndZeroTilingLeavesTheScale) {
  for (Vec2 tiling : {Vec2(0), Vec2(2, 3)}) {
    PresentationWorld w;
    Entity& belt = w.MakeVisible("belt", PresentationWorld::kInView);
    belt.AddComponent<AnimateTexture>().tiling = tiling;
    belt.SetActive(true);
    w.Frames(1);
    const Vec2 want = tiling == Vec2(0) ? Vec2(1) : tiling;
    EXPECT_EQ(belt.GetComponent<MeshRenderer>()->materials()[0]->GetTextureScale("_MainTex"), want);
  }
}

TEST_F(AnimateTextureTest, WithoutATextureNameItDrivesTheFloatProperties) {
  anim.targetTexture = "";
  anim.targetX = "_ScrollX";
  anim.targetY = "_ScrollY";
  anim.offsetSpeed = Vec2(2, -1);
  // The belt is out of view in this test, so this flag is what lets it scroll.
  anim.isActive = true;
  e.SetActive(true);
  world.Run(0.5f);
  // The fixture's initValue of 0.2 is not added here. The two speeds differ in size and sign, so
  // swapped axes would fail.
  EXPECT_NEAR(Own().GetFloat("_ScrollX"), 2 * world.Now(), 1e-4);
  EXPECT_NEAR(Own().GetFloat("_ScrollY"), -world.Now(), 1e-4);
  EXPECT_EQ(Own().GetTextureOffset("_MainTex"), Vec2(0)) << "initValue only moves a texture offset";
}

TEST_F(AnimateTextureTest, LeavingTheViewDestroysItOnlyAfterItWasSeen) {
  anim.destroyOffScreen = true;
  e.SetActive(true);
  world.Frames(1);
  Ref<Entity> ref(&e);
  // Called by hand before the belt was ever in view: this must not count as leaving it.
  anim.OnBecameInvisible();
  world.Frames(1);
  ASSERT_TRUE(ref) << "never visible yet";
  e.SetPosition(PresentationWorld::kInView);
  world.Frames(2);
  e.SetPosition(PresentationWorld::kOutOfView);
  world.Frames(2);
  EXPECT_FALSE(ref);
}

TEST_F(AnimateTextureTest, AMissingMaterialIsLoggedAndNothingScrolls) {
  anim.materialIndex = 1;
  // Without this the belt would stand still just for being out of view, and the zero offset below
  // would prove nothing about the material index.
  anim.isActive = true;
  e.SetActive(true);
  world.Run(0.5f);
  EXPECT_TRUE(world.Logged("material 1"));
  EXPECT_EQ(Own().GetTextureOffset("_MainTex"), Vec2(0));
}

// --- DestroyOffScreen

TEST(DestroyOffScreenTest, GoesWhenItLeavesTheView) {
  PresentationWorld world;
  Entity& e = world.MakeVisible("debris", PresentationWorld::kInView);
  e.AddComponent<DestroyOffScreen>();
  e.SetActive(true);
  Ref<Entity> ref(&e);
  world.Frames(3);
  ASSERT_TRUE(ref);
  e.SetPosition(PresentationWorld::kOutOfView);
  world.Frames(2);
  EXPECT_FALSE(ref);
}

// --- TimedObjectDestroy

class TimedObjectDestroyTest : public ::testing::Test {
 protected:
  TimedObjectDestroyTest() {
    // The child sits one unit above a parent at (5, 0, 0), so its world position is (5, 1, 0),
    // which detaching has to preserve.
    Entity& child = world.Make("smoke", Vec3(0), &e);
    child.SetLocalPosition(Vec3(0, 1, 0));
    child.SetActive(true);
    smoke = &child;
    destroy.timeout = 2;
  }
  PresentationWorld world;
  Entity& e = world.Make("blast", Vec3(5, 0, 0));
  TimedObjectDestroy& destroy = e.AddComponent<TimedObjectDestroy>();
  Ref<Entity> smoke;
};

TEST_F(TimedObjectDestroyTest, GoesTwiceTheTimeoutAfterStartingTakingItsChildren) {
  Ref<Entity> blast(&e);
  e.SetActive(true);
  // With a timeout of 2 the end is due at 4 s, so the checks fall just before it, at 3.9 s, and
  // just after it, at 4.1 s.
  world.Run(3.9f);
  EXPECT_TRUE(blast);
  world.Run(0.2f);
  EXPECT_FALSE(blast);
  EXPECT_FALSE(smoke);
}

TEST_F(TimedObjectDestroyTest, DetachedChildrenAreReleasedAtTheTimeoutAndRemain) {
  destroy.detachChildren = true;
  Ref<Entity> blast(&e);
  e.SetActive(true);
  world.Run(1.9f);
  EXPECT_EQ(smoke->Parent(), &e);
  world.Run(0.2f);
  EXPECT_EQ(smoke->Parent(), nullptr);
  EXPECT_TRUE(Near(smoke->Position(), Vec3(5, 1, 0), 1e-3f)) << "keeps its world placement";
  world.Run(2);
  EXPECT_FALSE(blast);
  EXPECT_TRUE(smoke);
}

TEST_F(TimedObjectDestroyTest, ShrinkingSpendsTheSecondTimeoutAtZeroScale) {
  destroy.animateScale = true;
  Ref<Entity> blast(&e);
  e.SetActive(true);
  world.Run(1);
  // Halfway through, an in-cubic curve has covered 0.5^3 = 0.125, leaving a scale near 0.875; a
  // linear one would be near 0.5.
  EXPECT_GT(e.LocalScale().x, 0.5f) << "in-cubic shrinks slowly at first";
  world.Run(1.1f);
  EXPECT_EQ(e.LocalScale(), Vec3(0));
  EXPECT_TRUE(blast);
  world.Run(2);
  EXPECT_FALSE(blast);
}

}  // namespace
}  // namespace tg::presentation_testing
