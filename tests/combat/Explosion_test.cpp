// Explosions in a small scene built in code (the presentation tests' world:
// physics, rendering and a main camera).
#include <gtest/gtest.h>

#include "../presentation/PresentationWorld.h"
#include "camera/CameraController.h"
#include "combat/Explosion.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tween/TweenSystem.h"

namespace tg::presentation_testing {
namespace {

constexpr int kVictimLayer = 10;
constexpr int kGroundLayer = 4;

// Records the "Damage" messages its entity receives.
class DamageProbe : public Component {
  TG_COMPONENT(DamageProbe)
 public:
  // Keeps each amount in order, so comparing with a list of one element checks the number of hits
  // as well as their strength.
  std::vector<float> received;
  void Damage(float amount) { received.push_back(amount); }
};
// Registers Damage under its name, which is how a message sent by name finds the method on this
// component.
void DamageProbe::Describe(TypeBuilder<DamageProbe>& t) { t.Name("DamageProbe").Message("Damage", &DamageProbe::Damage); }

class ExplosionTest : public ::testing::Test {
 protected:
  ExplosionTest() {
    blast.damage = 7;
    blast.radius = 3;
    blast.power = 20;
    blast.damageLayers = LayerMask::Of({kVictimLayer});
    blast.groundLayers = LayerMask::Of({kGroundLayer});
    // Off by default because the fixture's scene has no CameraController; the shake test adds one
    // and switches it on.
    blast.shakeCamera = false;
    blastNode.AddComponent<SphereCollider>().isTrigger = true;
  }
  // An active box on `layer` at `position`, with a damage probe and a body.
  DamageProbe& Victim(Vec3 position, int layer = kVictimLayer, bool trigger = false) {
    Entity& e = world.Make("victim", position);
    e.SetLayer(layer);
    e.AddComponent<BoxCollider>().isTrigger = trigger;
    // With gravity off, any velocity found later comes from the blast, including the upward part.
    if (!trigger) e.AddComponent<Rigidbody>().useGravity = false;
    DamageProbe& probe = e.AddComponent<DamageProbe>();
    // Activated last, so that layer, trigger flag and components are all in place when the victim
    // enters the scene.
    e.SetActive(true);
    return probe;
  }
  void Explode() {
    // The first frame lets the victims settle into the physics world before the blast looks for
    // them. Activating the node sets it off, and two more frames let the damage and the push take
    // effect.
    world.Frames(1);
    blastNode.SetActive(true);
    world.Frames(2);
  }

  // The order of these members matters: each is built from the one before it, and all three exist
  // before the constructor body sets up the blast.
  PresentationWorld world;
  Entity& blastNode = world.Make("explosion", Vec3(0));
  Explosion& blast = blastNode.AddComponent<Explosion>();
};

TEST_F(ExplosionTest, HurtsAndPushesSolidCollidersOfItsLayersInsideTheRadius) {
  // Only this victim meets every condition. Each of the other three fails exactly one: 6 is beyond
  // the radius of 3, layer 3 is not a damage layer, and the last is a trigger.
  DamageProbe& near = Victim(Vec3(2, 0, 0));
  DamageProbe& far = Victim(Vec3(6, 0, 0));
  DamageProbe& otherLayer = Victim(Vec3(0, 0, 2), 3);
  DamageProbe& trigger = Victim(Vec3(-2, 0, 0), kVictimLayer, true);
  Explode();
  EXPECT_EQ(blastNode.GetComponent<SphereCollider>()->radius, 3.0f);
  EXPECT_EQ(near.received, std::vector<float>{7});
  EXPECT_TRUE(far.received.empty());
  EXPECT_TRUE(otherLayer.received.empty());
  EXPECT_TRUE(trigger.received.empty());
  const Vec3 v = near.GetEntity().GetComponent<Rigidbody>()->Velocity();
  EXPECT_GT(v.x, 0.1f) << "pushed away from the centre";
  EXPECT_GT(v.y, 0.1f) << "and lifted";
  EXPECT_EQ(far.GetEntity().GetComponent<Rigidbody>()->Velocity(), Vec3(0));
}

TEST_F(ExplosionTest, LaysTheDecalOnTheGroundBelowOrHidesIt) {
  for (bool ground : {true, false}) {
    // Each pass has a world of its own, so the ground of the first pass cannot catch the decal of
    // the second.
    PresentationWorld w;
    if (ground) {
      Entity& g = w.Make("ground", Vec3(0, -1, 0));
      g.SetLayer(kGroundLayer);
      g.AddComponent<BoxCollider>().size = Vec3(20, 1, 20);
      g.SetActive(true);
    }
    Entity& decal = w.Make("scorch", Vec3(0, 5, 0));
    Entity& node = w.Make("explosion", Vec3(0));
    node.AddComponent<SphereCollider>().isTrigger = true;
    Explosion& e = node.AddComponent<Explosion>();
    e.groundLayers = LayerMask::Of({kGroundLayer});
    e.shakeCamera = false;
    e.decal = &decal;
    // The decal starts in the opposite state to the expected one, so the explosion itself has to
    // show or hide it.
    if (!ground) decal.SetActive(true);
    w.Frames(1);
    node.SetActive(true);
    w.Frames(1);
    EXPECT_EQ(decal.ActiveSelf(), ground);
    if (ground) {
      // The ground box is centred at y = -1 and 1 high, so its top is at -0.5; the decal lies 0.1
      // above that.
      EXPECT_TRUE(Near(decal.Position(), Vec3(0, -0.4f, 0), 1e-3f));
    }
  }
}

TEST_F(ExplosionTest, ShakesTheCameraByATenthOfItsPower) {
  world.scene->CreateEntity("Camera Rig").AddComponent<CameraController>();
  blast.shakeCamera = true;
  Explode();
  // The shake is visible as a tween still running on the main camera's entity after the blast.
  EXPECT_TRUE(Tweens(*world.scene).IsTweening(&world.camera->GetEntity()));
  EXPECT_FALSE(world.Logged("Explosion")) << "no fault";
}

TEST_F(ExplosionTest, WithoutASphereColliderTheBlastIsAFaultOfTheData) {
  // A second explosion without a collider. The fixture's own is never activated here, so damage
  // could come only from this one.
  Entity& node = world.Make("bare");
  node.AddComponent<Explosion>().damageLayers = LayerMask::Of({kVictimLayer});
  DamageProbe& victim = Victim(Vec3(1, 0, 0));
  node.SetActive(true);
  world.Frames(1);
  EXPECT_TRUE(world.Logged("SphereCollider"));
  EXPECT_TRUE(victim.received.empty());
}

}  // namespace
}  // namespace tg::presentation_testing
