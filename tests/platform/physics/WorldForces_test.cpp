/*
 * Checks how pushes, explosions and gravity turn into velocity. Most tests use a 2 kg ball without
 * gravity, so the push under test is the only cause of its motion and the expected speeds can be
 * worked out by hand. Impulses and velocity changes can be read back at once, whereas forces and
 * accelerations are read after a step.
 */
#include <cmath>

#include "WorldFixture.h"

namespace tg::test {
namespace {

class WorldForces : public WorldTest {
 protected:
  // A 2 kg ball floating without gravity at `position`.
  BodyId Ball(Vec3 position) {
    BodyId b = Body(position, BodyType::Dynamic, 2);
    AttachShape(b, Shape::Sphere(0.25f));
    world.SetUseGravity(b, false);
    return b;
  }
};

TEST_F(WorldForces, ExplosionImpulsePushesAwayAndFadesLinearly) {
  struct Case {
    Vec3 position;
    float upwards;
    float expectedSpeed;  // force 10, radius 4, mass 2
    Vec3 expectedDirection;
  };
  // The speed is 10 / 2 times (1 - distance / 4), with the distance taken to the ball's centre: at
  // 3 units it is 5 * 0.25. In the last row the lowered centre only tilts the direction. The
  // strength still comes from the true distance of 2, which gives 0.5; the shifted distance of
  // about 2.83 would give roughly 0.29.
  const Case cases[] = {
      {Vec3(1, 0, 0), 0, 5 * 0.75f, Vec3(1, 0, 0)},
      {Vec3(0, 0, -2), 0, 5 * 0.5f, Vec3(0, 0, -1)},
      {Vec3(3, 0, 0), 0, 5 * 0.25f, Vec3(1, 0, 0)},
      {Vec3(4, 0, 0), 0, 0, Vec3(0)},      // at the radius: nothing
      {Vec3(6, 0, 0), 0, 0, Vec3(0)},      // beyond it
      {Vec3(2, 0, 0), 2, 5 * 0.5f, glm::normalize(Vec3(2, 2, 0))},  // centre taken 2 lower
  };
  // The balls share one world but it is never stepped here, so they cannot disturb each other.
  for (const Case& c : cases) {
    BodyId b = Ball(c.position);
    world.AddExplosionForce(b, 10, Vec3(0), 4, c.upwards, ForceMode::Impulse);
    Vec3 v = world.Velocity(b);
    EXPECT_NEAR(glm::length(v), c.expectedSpeed, 1e-4) << c.position.x << " " << c.position.z;
    // A ball that was not pushed has no direction, and normalizing a zero vector would divide by
    // zero.
    if (c.expectedSpeed > 0) {
      EXPECT_NEAR(glm::dot(glm::normalize(v), c.expectedDirection), 1, 1e-5);
    }
  }
}

TEST_F(WorldForces, ExplosionWithoutRadiusPushesAtFullStrength) {
  BodyId b = Ball(Vec3(0, 0, 50));
  world.AddExplosionForce(b, 4, Vec3(0), 0, 0, ForceMode::VelocityChange);
  // A radius of 0 turns the fading off: the full 4 arrives from 50 units away.
  EXPECT_NEAR(world.Velocity(b).z, 4, 1e-4);
}

TEST_F(WorldForces, ForceModesScaleByMassAndTime) {
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // push of 10 on 2 kg
  };
  // Impulse and Force divide by the mass, the other two do not. Force and Acceleration also scale
  // with the tick length.
  const Case cases[] = {
      {ForceMode::Impulse, 5},
      {ForceMode::VelocityChange, 10},
      {ForceMode::Force, 10.0f / 2 * kFixedTick},
      {ForceMode::Acceleration, 10 * kFixedTick},
  };
  float z = 0;
  for (const Case& c : cases) {
    BodyId b = Ball(Vec3(0, 0, z += 5));  // apart, so the balls never meet
    world.AddForce(b, Vec3(10, 0, 0), c.mode);
    world.Step();
    EXPECT_NEAR(world.Velocity(b).x, c.expectedSpeed, 1e-4) << static_cast<int>(c.mode);
    // A force lasts one step.
    world.Step();
    EXPECT_NEAR(world.Velocity(b).x, c.expectedSpeed, 1e-4) << static_cast<int>(c.mode);
  }
}

TEST_F(WorldForces, ForceAtAnOffsetAlsoSpins) {
  BodyId b = Ball(Vec3(0));
  world.AddForceAtPosition(b, Vec3(0, 0, 1), Vec3(1, 0, 0), ForceMode::Impulse);
  EXPECT_NEAR(world.Velocity(b).z, 0.5f, 1e-5);
  // An impulse of 1 along z, applied 1 unit out along x, turns the ball about y. Only the size of
  // the spin is checked, not its sign.
  EXPECT_GT(std::fabs(world.AngularVelocity(b).y), 0.1f);
}

TEST_F(WorldForces, KinematicBodiesIgnorePushes) {
  BodyId k = Body(Vec3(0), BodyType::Kinematic);
  world.AddForce(k, Vec3(100, 0, 0), ForceMode::Impulse);
  world.AddExplosionForce(k, 100, Vec3(-1, 0, 0), 5);
  world.Step();
  EXPECT_EQ(world.GetPose(k).position, Vec3(0));
}

TEST_F(WorldForces, GravityIsSettable) {
  BodyId b = Body(Vec3(0));
  AttachShape(b, Shape::Sphere(0.5f));
  world.SetGravity(Vec3(0, 0, 5));
  world.Step();
  EXPECT_NEAR(world.Velocity(b).z, 5 * kFixedTick, 1e-5);
  // A y velocity of zero shows that the new gravity replaces the old one and is not added to it.
  EXPECT_NEAR(world.Velocity(b).y, 0, 1e-6);
  EXPECT_EQ(world.Gravity(), Vec3(0, 0, 5));
}

}  // namespace
}  // namespace tg::test
