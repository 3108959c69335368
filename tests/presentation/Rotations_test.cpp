/*
 * Runs RotateAround and RandomRotation in a small scene and judges them by the pose the entity
 * ends up in. Component fields are set before the entity is activated, then the world advances and
 * Up, Forward or the raw rotation is compared with the expected pose. Random choices are checked
 * over many entities, so those tests pass by overwhelming probability, not by certainty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "PresentationWorld.h"
#include "presentation/RandomRotation.h"
#include "presentation/RotateAround.h"

namespace tg::presentation_testing {
namespace {

TEST(RotateAroundTest, WithTheFreshValuesTurnsOnceAboutZEveryThreeSeconds) {
  PresentationWorld world;
  Entity& e = world.Make("fan");
  e.AddComponent<RotateAround>();
  e.SetActive(true);
  world.Run(0.75f);
  EXPECT_TRUE(Near(e.Up(), Vec3(-1, 0, 0), 1e-3f)) << "a quarter turn counter-clockwise about z";
  world.Run(0.75f);
  EXPECT_TRUE(Near(e.Up(), Vec3(0, -1, 0), 1e-3f)) << "beyond 180 degrees the same way round";
  world.Run(1.5f);
  EXPECT_TRUE(Near(e.Up(), Vec3(0, 1, 0), 1e-3f));
  // At 3.75 s the spin is 90 degrees into its second turn. Had it stopped after one turn, Up would
  // still be +y; had it reversed, Up would be +x.
  world.Run(0.75f);
  EXPECT_TRUE(Near(e.Up(), Vec3(-1, 0, 0), 1e-3f)) << "and round again";
}

TEST(RotateAroundTest, RandomDirectionTurnsEitherWay) {
  PresentationWorld world;
  std::vector<Entity*> fans;
  for (int i = 0; i < 24; ++i) {
    Entity& e = world.Make("fan");
    e.AddComponent<RotateAround>().randomDir = true;
    e.SetActive(true);
    fans.push_back(&e);
  }
  // A quarter turn tells the two directions apart, as Up is then +x or -x. After half a turn both
  // would point down.
  world.Run(0.75f);
  int clockwise = 0;
  for (Entity* e : fans) {
    const bool cw = Near(e->Up(), Vec3(1, 0, 0), 1e-3f);
    EXPECT_TRUE(cw || Near(e->Up(), Vec3(-1, 0, 0), 1e-3f));
    clockwise += cw;
  }
  EXPECT_GT(clockwise, 0);
  EXPECT_LT(clockwise, 24);
}

TEST(RotateAroundTest, TheInitialRotationTurnsTheOwnNodeOnceWhileTheTargetSpins) {
  PresentationWorld world;
  Entity& e = world.Make("base");
  Entity& blade = world.Make("blade");
  blade.SetActive(true);
  RotateAround& rotate = e.AddComponent<RotateAround>();
  rotate.rotateTarget = &blade;
  rotate.initRotation = Vec3(0, 90, 0);
  e.SetActive(true);
  world.Run(0.75f);
  EXPECT_TRUE(Near(e.Forward(), Vec3(1, 0, 0), 1e-3f));
  EXPECT_TRUE(Near(blade.Up(), Vec3(-1, 0, 0), 1e-3f));
  world.Run(3);
  EXPECT_TRUE(Near(e.Forward(), Vec3(1, 0, 0), 1e-3f)) << "applied once";
}

TEST(RotateAroundTest, WaitsForTheVehicleOrTheViewAndStartsOnce) {
  PresentationWorld world;
  Entity& e = world.MakeVisible("fan", PresentationWorld::kOutOfView);
  RotateAround& rotate = e.AddComponent<RotateAround>();
  rotate.onTrigger = true;
  rotate.onVisible = true;
  rotate.loops = 1;
  e.SetActive(true);
  world.Run(1);
  EXPECT_TRUE(Near(e.Up(), Vec3(0, 1, 0), 1e-3f));
  rotate.OnTriggerEnter(world.MakeCollider(3));
  world.Run(1);
  EXPECT_TRUE(Near(e.Up(), Vec3(0, 1, 0), 1e-3f)) << "not the vehicle";
  rotate.OnTriggerEnter(world.MakeCollider(Player::kVehicleLayer));
  world.Run(0.75f);
  EXPECT_TRUE(Near(e.Up(), Vec3(-1, 0, 0), 1e-3f));
  rotate.StartRotation();
  e.SetPosition(PresentationWorld::kInView);
  // Neither the explicit start nor coming into view may begin a second turn. Without the limit of
  // one loop the spin would stand at 3.75 s, and a restart from the quarter-turned pose would end
  // there again; both leave Up at -x.
  world.Run(3);
  EXPECT_TRUE(Near(e.Up(), Vec3(0, 1, 0), 1e-3f)) << "one single turn";
}

TEST(RandomRotationTest, TheFreshAxesLeaveTheOrientationExactlyAlone) {
  PresentationWorld world;
  Entity& e = world.Make("rock");
  e.SetLocalEulerAngles(Vec3(10, 20, 30));
  const Quat before = e.LocalRotation();
  e.AddComponent<RandomRotation>().minAngle = Vec3(90);
  e.SetActive(true);
  world.Frames(1);
  EXPECT_EQ(e.LocalRotation(), before);
}

TEST(RandomRotationTest, TurnsAboutTheWeightedAxisInWholeSteps) {
  PresentationWorld world;
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    Entity& e = world.Make("rock");
    RandomRotation& r = e.AddComponent<RandomRotation>();
    r.rotateAxis = Vec3(0, 1, 0);
    r.minAngle = Vec3(90);
    e.SetActive(true);
    world.Frames(1);
    EXPECT_TRUE(Near(e.Up(), Vec3(0, 1, 0), 1e-3f)) << "upright";
    const Vec3 f = e.Forward();
    const float yaw = glm::degrees(std::atan2(f.x, f.z));
    const int steps = static_cast<int>(std::lround(yaw / 90.0f));
    EXPECT_NEAR(yaw, steps * 90.0f, 1e-2f);
    // Yaw lies in -180..180, so steps runs from -2 to 2. Adding 4 before the modulo folds both
    // ends together: -2 and 2 become 2, while -1 becomes 3.
    seen.insert((steps + 4) % 4);
  }
  // If the four quarters are equally likely, 40 rocks miss a given one with a chance of 0.75^40,
  // about 1 in 100,000.
  EXPECT_EQ(seen.size(), 4u) << "every quarter turn occurs";
}

}  // namespace
}  // namespace tg::presentation_testing
