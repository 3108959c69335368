// Pickups in a level: collected once by the vehicle's touch or the player's
// tap, paying coins, energy capacity or a supply, with their popups, effects
// and the supply crate's fly-out; the layer and trigger filters of touch.
#include <gtest/gtest.h>

#include <optional>

#include "../fixtures/pickups/PickupsData.h"
#include "VehicleWorld.h"
#include "support/CaseName.h"
#include "vehicle/Pickup.h"

namespace tg::vehicle_testing {
namespace {

// Popup labels are compared as raw text, markup tags included. The "+10" has to agree with the
// amounts the tests below expect to be paid.
constexpr const char* kCoinText = "+10<sprite name=coin>";
constexpr const char* kEnergyText = "<color=#00F4FF>+10<sprite name=energy></color>";
// Where pickups wait, away from the vehicle at the origin.
const Vec3 kAway{0, 0, 3};

// The vehicle world with the HUD icons the pickup effects turn to and a
// pickup effect template.
class PickupWorld : public VehicleWorld {
 public:
  // Builds the HUD nodes and the effect template before the level starts; `MakePickup` depends on
  // that start, since it hangs pickups under the current level.
  PickupWorld() {
    UIManager& ui = UIManager::instance.Require();
    coinIcon = &ui.coins_text->CreateChild("icon");
    // The two icons stand on opposite sides, x = -4 and x = 4, so an effect turned to the wrong
    // one is clearly off.
    coinIcon->SetPosition(Vec3(-4, 6, 2));
    Entity& energy = ui.GetEntity().CreateChild("energy");
    ui.energyBar = &energy.CreateChild("bar").AddComponent<Image>();
    energyIcon = &energy.CreateChild("icon");
    energyIcon->SetPosition(Vec3(4, 6, 2));
    // `templates` owns the entity through a unique pointer, so its address stays valid for
    // `fxTemplate` even when the vector grows.
    Entity& fx = *templates.emplace_back(std::make_unique<Entity>("pickupFX"));
    fxTemplate = Template{&fx, "pickupFX"};
    StartLevel();
  }

  // A pickup of the level on layer 9 with a trigger sphere, collected by the
  // vehicle's layer.
  Pickup& MakePickup(PickupType type, Vec3 at = kAway, const std::string& name = "pickup") {
    // Needs a current level with a "pickups" child; `Require` does not accept a missing one.
    Entity& e = Game().GetCurrentLevel()->Require("pickups").CreateChild(name);
    e.SetLayer(Player::kPickupLayer);
    e.SetPosition(at);
    e.AddComponent<SphereCollider>().isTrigger = true;
    // The fields are filled in before this method lets any frame run. Callers then run a few
    // frames before they collect the pickup.
    Pickup& p = e.AddComponent<Pickup>();
    p.pickupType = type;
    // The mask holds the vehicle's layer alone, which is what lets the touch cases use another
    // layer as one that must not collect.
    p.pickupByLayers = LayerMask::Of({Player::kVehicleLayer});
    p.pickupFX = fxTemplate;
    return p;
  }
  // One frame long enough for a physics tick, with a tap queued before it
  // when asked.
  void TickFrame(std::optional<Vec2> tap = {}) {
    // The press is queued ahead of the frame so that the frame's input step and its physics tick
    // both fall inside the same frame. The finger is lifted only afterwards.
    if (tap) input->QueuePointerDown(*tap);
    Frames(1, 0.03f);
    if (tap) Release();
  }

  Entity* coinIcon = nullptr;
  Entity* energyIcon = nullptr;
  Template fxTemplate;
};

enum class Route { touch, tap, touchAndTapInOneFrame };

struct RouteCase {
  const char* name;
  Route route;
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class PickupRoutes : public ::testing::TestWithParam<RouteCase> {};

// The same result is demanded of a touch, a tap, and both in one frame. The last is the critical
// one: if each route paid on its own, the coins would rise by 20 and two popups would appear.
TEST_P(PickupRoutes, ACoinPaysTenOnceWithItsPopup) {
  PickupWorld world;
  Pickup& coin = world.MakePickup(PickupType::coin);
  // A `Ref` turns false when its entity is destroyed, whereas `coin` would dangle after the
  // collecting frame.
  Ref<Entity> node = &coin.GetEntity();
  world.Frames(2);
  const int coins = world.Game().coins;
  const Route route = GetParam().route;
  // True for the combined route as well, so there the pickup is moved onto the vehicle and tapped
  // too.
  const bool touch = route != Route::tap;
  // Onto the vehicle, where its collider meets the pickup at the next physics tick.
  if (touch) coin.GetEntity().SetPosition(world.VehicleNode().Position());
  // Taken after the move, so the tap lands where the pickup is now and not where it waited.
  const Vec2 tap = world.ScreenPoint(coin.GetEntity());
  world.TickFrame(route == Route::touch ? std::nullopt : std::optional<Vec2>(tap));
  EXPECT_FALSE(node) << "collected and destroyed";
  EXPECT_EQ(world.Game().coins, coins + 10);
  EXPECT_EQ(world.Popups(), std::vector<std::string>{kCoinText});
  // Leaves time for a late second payment to show up.
  world.Frames(5);
  EXPECT_EQ(world.Game().coins, coins + 10);
}

INSTANTIATE_TEST_SUITE_P(Pickup, PickupRoutes,
                         ::testing::Values(RouteCase{"Touch", Route::touch}, RouteCase{"Tap", Route::tap},
                                           RouteCase{"TouchAndTapInOneFrame", Route::touchAndTapInOneFrame}),
                         testing_support::CaseName());

// One kind of gain with its exact popup text; `energyIcon` picks which HUD icon the effect must
// face, the energy one or the coin one.
struct Gain {
  const char* name;
  PickupType type;
  const char* text;
  bool energyIcon;
};

void PrintTo(const Gain& g, std::ostream* os) { *os << g.name << " (popup \"" << g.text << "\")"; }

class PickupGains : public ::testing::TestWithParam<Gain> {};

TEST_P(PickupGains, PopupAtThePickupAndTheEffectTurnedToTheHudIcon) {
  PickupWorld world;
  const Vec3 at(1, 0.5f, 4);
  Pickup& p = world.MakePickup(GetParam().type, at);
  world.Frames(2);
  const float capacity = world.Vehicle().energy;
  const int coins = world.Game().coins;
  // Called directly, so neither touch nor tap is involved, and the checks up to the next frame see
  // the state the call itself leaves. The pickup is marked used and its collider is off before the
  // entity is gone.
  p.PickUp();
  EXPECT_TRUE(p.used);
  EXPECT_FALSE(p.GetEntity().GetComponent<Collider>()->Enabled());
  const bool energy = GetParam().type == PickupType::energy;
  // Each kind pays into one account only: energy raises the capacity by 10 and leaves the coins, a
  // coin does the reverse.
  EXPECT_EQ(world.Vehicle().energy, capacity + (energy ? 10 : 0));
  EXPECT_EQ(world.Game().coins, coins + (energy ? 0 : 10));

  Entity* popup = world.CurrentScene().FindByName("popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetComponent<Label>()->text, GetParam().text);
  EXPECT_LT(glm::distance(popup->Position(), at), 1e-4f);

  Entity* fx = world.CurrentScene().FindByName("pickupFX");
  ASSERT_NE(fx, nullptr);
  EXPECT_LT(glm::distance(fx->Position(), at), 1e-4f);
  const Entity& icon = *(GetParam().energyIcon ? world.energyIcon : world.coinIcon);
  // The dot product of two unit vectors is 1 when they point the same way. From (1, 0.5, 4) the
  // directions to the two icons have a dot product of about 0.38, so facing the wrong icon fails
  // by far.
  EXPECT_GT(glm::dot(fx->Forward(), glm::normalize(icon.Position() - at)), 1 - 1e-4f);

  world.Frames(1);
  EXPECT_EQ(world.CurrentScene().FindByName("pickup"), nullptr);
  // The effect has to outlive the pickup, so it cannot be destroyed along with it.
  EXPECT_NE(world.CurrentScene().FindByName("pickupFX"), nullptr) << "the effect ends itself";
}

INSTANTIATE_TEST_SUITE_P(Pickup, PickupGains,
                         ::testing::Values(Gain{"Coin", PickupType::coin, kCoinText, false},
                                           Gain{"Energy", PickupType::energy, kEnergyText, true}),
                         testing_support::CaseName());

// The checks sample the fly-out at 0.2, 0.42 and 0.52 seconds: midway through the turn, after the
// rise and turn have ended but while the crate still shrinks, and after it is gone.
TEST(Pickup, ASupplyCrateRisesSpinsAndShrinksAwayInHalfASecondWithoutPopup) {
  PickupWorld world;
  const Vec3 at(2, 0.5f, 6);
  Pickup& crate = world.MakePickup(PickupType::supplies, at, "pickup-supplies 1");
  Ref<Entity> node = &crate.GetEntity();
  world.Frames(2);
  const int supplies = world.Game().supplies;
  crate.PickUp();
  EXPECT_EQ(world.Game().supplies, supplies + 1);
  EXPECT_EQ(world.CurrentScene().FindByName("pickupFX")->Rotation(), kIdentity) << "no icon to face";

  world.Run(0.2f);
  ASSERT_TRUE(node);
  // A rise that only eased towards its end height would never pass `at.y + 1`; this check needs
  // the overshoot.
  EXPECT_GT(node->Position().y, at.y + 1) << "out-back overshoots by halfway";
  // In-cubic: an eighth of the turn at half time, about its vertical axis.
  EXPECT_GT(std::abs(glm::dot(node->Rotation(), FromEuler(Vec3(0, 45, 0)))), 1 - 1e-4f);

  // 0.42 seconds in all, just past the 0.4 second turn: half of it is 0.2 seconds, where the cube
  // of 0.5 gives 0.125 of 360 degrees, the 45 checked above.
  world.Run(0.22f);
  ASSERT_TRUE(node);
  EXPECT_NEAR(node->Position().y, at.y + 1, 1e-4f);
  EXPECT_LT(glm::distance(Vec3(node->Position().x, 0, node->Position().z), Vec3(at.x, 0, at.z)), 1e-4f);
  // The absolute value is needed because a quaternion and its negative are the same rotation, and
  // a full turn may end on either.
  EXPECT_GT(std::abs(glm::dot(node->Rotation(), kIdentity)), 1 - 1e-4f) << "a full turn";
  EXPECT_GT(node->LocalScale().x, 0);
  EXPECT_LT(node->LocalScale().x, 1);

  world.Run(0.1f);
  EXPECT_FALSE(node);
  EXPECT_TRUE(world.Popups().empty());
  EXPECT_EQ(world.Game().supplies, supplies + 1);
}

// This kind pays nothing and is not destroyed, yet the touch still uses it up: `used` is set and
// the collider goes off, while coins, supplies, capacity and position stay as they were.
TEST(Pickup, ASpeedPickupTouchedLosesItsColliderAndStays) {
  PickupWorld world;
  Pickup& speed = world.MakePickup(PickupType::speed);
  world.Frames(2);
  const int coins = world.Game().coins, supplies = world.Game().supplies;
  const float capacity = world.Vehicle().energy;
  const Vec3 at = world.VehicleNode().Position();
  speed.GetEntity().SetPosition(at);
  world.TickFrame();
  // Ten more frames, so a delayed removal or payment would be noticed.
  world.Frames(10);
  ASSERT_NE(world.CurrentScene().FindByName("pickup"), nullptr);
  EXPECT_TRUE(speed.used);
  EXPECT_FALSE(speed.GetEntity().GetComponent<Collider>()->Enabled());
  EXPECT_EQ(speed.GetEntity().Position(), at);
  EXPECT_EQ(world.Game().coins, coins);
  EXPECT_EQ(world.Game().supplies, supplies);
  EXPECT_EQ(world.Vehicle().energy, capacity);
  EXPECT_TRUE(world.Popups().empty());
}

struct Toucher {
  const char* name;
  int layer;
  bool isTrigger;
  bool collects;
};

void PrintTo(const Toucher& t, std::ostream* os) {
  *os << t.name << " (layer " << t.layer << (t.isTrigger ? ", trigger" : ", solid") << ")";
}

class PickupTouch : public ::testing::TestWithParam<Toucher> {};

TEST_P(PickupTouch, OnlySolidCollidersOnTheCollectingLayersCollect) {
  PickupWorld world;
  const Vec3 at(6, 0, 0);
  // The speed kind stays in the scene after being collected, so `p` can still be read at the end;
  // a coin would be destroyed by then.
  Pickup& p = world.MakePickup(PickupType::speed, at);
  Entity& mover = world.CurrentScene().CreateEntity("mover");
  mover.SetLayer(GetParam().layer);
  // Starts 4 units away so that everything is running before contact; the later move to `at`
  // brings the colliders together.
  mover.SetPosition(at + Vec3(0, 0, 4));
  // Kinematic, so only the test moves it and gravity does not pull it off the pickup.
  mover.AddComponent<Rigidbody>().isKinematic = true;
  mover.AddComponent<SphereCollider>().isTrigger = GetParam().isTrigger;
  world.Frames(3);
  mover.SetPosition(at);
  world.Frames(4);
  EXPECT_EQ(p.used, GetParam().collects);
}

// Crosses the two filters, layer and trigger flag. Only the solid collider on the vehicle's layer
// passes both, so a trigger volume carried on that layer collects nothing.
INSTANTIATE_TEST_SUITE_P(Pickup, PickupTouch,
                         ::testing::Values(Toucher{"SolidVehicle", Player::kVehicleLayer, false, true},
                                           Toucher{"VehicleTrigger", Player::kVehicleLayer, true, false},
                                           Toucher{"SolidOnAnotherLayer", 5, false, false},
                                           Toucher{"TriggerOnAnotherLayer", 5, true, false}),
                         testing_support::CaseName());

TEST(Pickup, AnAuthoredTemplateReadsItsFieldsByName) {
  pickups_testing::PickupsData data;
  ASSERT_TRUE(data.installed);
  Entity& crate = data.Template("SupplyCrate");
  const Pickup& p = crate.RequireComponent<Pickup>();
  EXPECT_EQ(p.pickupType, PickupType::supplies);
  // Compares addresses: the name in the data must resolve to the loaded "Splash" template itself.
  EXPECT_EQ(p.pickupFX.root.Get(), &data.Template("Splash"));
  // A layer mask has one bit per layer, so this demands the vehicle's bit and no other.
  EXPECT_EQ(p.pickupByLayers.value, 1u << Player::kVehicleLayer);
  EXPECT_FALSE(p.used);
  EXPECT_EQ(crate.Layer(), Player::kPickupLayer);
}

}  // namespace
}  // namespace tg::vehicle_testing
