// Water volumes: a splash just above the water node's height, straight below
// or above a body of the affected layers that enters; nothing on leaving.
#include <gtest/gtest.h>

#include "../fixtures/pickups/PickupsData.h"
#include "VehicleWorld.h"
#include "support/CaseName.h"
#include "vehicle/Water.h"

namespace tg::vehicle_testing {
namespace {

constexpr int kSplashingLayer = 12;
// The water node's height; its volume reaches 1 unit below and above it.
constexpr float kWaterY = 0.5f;
const Vec3 kWaterAt{10, kWaterY, 0};

struct Body {
  const char* name;
  int layer;
  bool isTrigger;
  float y;  // the body's own height as it enters
  bool splashes;
};

// GoogleTest finds this overload by argument-dependent lookup and prints a failing case in words
// instead of as raw bytes.
void PrintTo(const Body& b, std::ostream* os) {
  *os << b.name << " (layer " << b.layer << (b.isTrigger ? ", trigger" : ", solid") << ", at height " << b.y << ")";
}

class WaterEntry : public ::testing::TestWithParam<Body> {};

// Counts splashes among the scene's root entities by the template's name. Those already being
// destroyed are left out, and the template itself is held by the world, outside the scene.
int Splashes(VehicleWorld& world) {
  int n = 0;
  for (Entity* root : world.CurrentScene().Roots()) n += root->Name() == "splat" && !root->IsDestroying();
  return n;
}

TEST_P(WaterEntry, SplashAtTheBodysPlaceJustAboveTheWaterNode) {
  VehicleWorld world;
  Entity& splat = *world.templates.emplace_back(std::make_unique<Entity>("splat"));
  Entity& waterNode = world.CurrentScene().CreateEntity("water");
  waterNode.SetPosition(kWaterAt);
  auto& volume = waterNode.AddComponent<BoxCollider>();
  // Centred on the water node, the box spans x 8 to 12, y -0.5 to 1.5 and z -2 to 2. The body
  // starts at z 6, well outside it.
  volume.size = Vec3(4, 2, 4);
  volume.isTrigger = true;
  Water& water = waterNode.AddComponent<Water>();
  water.affectedBy = LayerMask::Of({kSplashingLayer});
  water.splatFX = Template{&splat, "splat"};

  Entity& body = world.CurrentScene().CreateEntity("body");
  body.SetLayer(GetParam().layer);
  body.SetPosition(Vec3(10.7f, GetParam().y, 6));
  // A kinematic body ignores gravity and moves only when the test sets its position, so its height
  // at entry is exactly the one in the case.
  body.AddComponent<Rigidbody>().isKinematic = true;
  auto& sphere = body.AddComponent<SphereCollider>();
  sphere.radius = 0.2f;
  sphere.isTrigger = GetParam().isTrigger;
  world.Frames(3);
  EXPECT_EQ(DumpFields(TypeOf<Water>(), &water)["thisCollider"], "water") << "found when started";

  // With radius 0.2 the sphere lies wholly inside the box at either height. Its x and z differ
  // from the node's, so a splash placed at the node's centre would fail the distance check.
  const Vec3 entry(10.7f, GetParam().y, 1.1f);
  body.SetPosition(entry);
  world.Frames(4);
  ASSERT_EQ(Splashes(world), GetParam().splashes ? 1 : 0);
  if (GetParam().splashes) {
    Entity& s = *world.CurrentScene().FindByName("splat");
    // The expected height is 0.53 whether the body enters at 0.1 or at 1.2, so only x and z come
    // from the body.
    EXPECT_LT(glm::distance(s.Position(), Vec3(entry.x, kWaterY + 0.03f, entry.z)), 1e-5f);
    EXPECT_EQ(s.Rotation(), kIdentity);
  }

  body.SetPosition(Vec3(10.7f, GetParam().y, 6));
  world.Frames(4);
  EXPECT_EQ(Splashes(world), GetParam().splashes ? 1 : 0) << "leaving makes no splash";
  EXPECT_EQ(body.Position(), Vec3(10.7f, GetParam().y, 6)) << "the water does not hold anything back";
}

// The last two cases each change one thing from SolidLow, the trigger flag or the layer, so each
// shows that this condition alone prevents the splash.
INSTANTIATE_TEST_SUITE_P(Water, WaterEntry,
                         ::testing::Values(Body{"SolidLow", kSplashingLayer, false, 0.1f, true},
                                           Body{"SolidHigh", kSplashingLayer, false, 1.2f, true},
                                           Body{"Trigger", kSplashingLayer, true, 0.1f, false},
                                           Body{"OtherLayer", 7, false, 0.1f, false}),
                         testing_support::CaseName());

TEST(Water, AnAuthoredTemplateReadsItsFieldsByName) {
  pickups_testing::PickupsData data;
  ASSERT_TRUE(data.installed);
  const Water& w = data.Template("Pond").RequireComponent<Water>();
  // The mask has one bit per layer: bits 8 and 12 give 256 + 4096 = 4352.
  EXPECT_EQ(w.affectedBy.value, (1u << 8) | (1u << kSplashingLayer));
  EXPECT_EQ(w.splatFX.root.Get(), &data.Template("Splash"));
}

}  // namespace
}  // namespace tg::vehicle_testing
