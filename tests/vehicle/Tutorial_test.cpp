// The tutorial on the vehicle world's track: markers stop the ride and show
// their hint, the right gesture dismisses it and resumes at the speed the
// vehicle had when the tutorial started; contacts of anything but the
// vehicle's solid colliders are ignored, and each marker works once. The
// fixture's markers stand beside the track and are touched by hand; a
// tutorial authored on the track hears the vehicle through real physics.
#include <gtest/gtest.h>

#include "VehicleWorld.h"
#include "platform/physics/Contact.h"
#include "vehicle/Tutorial.h"

namespace tg::vehicle_testing {
namespace {

constexpr float kRideSpeed = 2;

class TutorialTest : public ::testing::Test {
 protected:
  // The world's default speed is 0, which would make a stopped ride look the same as a running
  // one, so the fixture asks for a moving vehicle.
  TutorialTest() : world({.moveSpeed = kRideSpeed}) {
    Entity& root = world.CurrentScene().CreateEntity("Tutorial");
    tutorial = &root.AddComponent<Tutorial>();
    for (const char* name : {"1", "2", "3", "4"}) {
      Entity& marker = root.CreateChild(name);
      marker.SetLocalPosition(Vec3(20, 0, 0));
      markers.push_back(&marker.AddComponent<BoxCollider>());
    }
    Entity* hints[4];
    for (int i = 0; i < 4; ++i) hints[i] = &root.CreateChild("hint " + std::to_string(i + 1));
    // The hints are assigned before StartLevel, so the tutorial already has all four when it
    // starts and can hide them.
    tutorial->dragInfo = hints[0];
    tutorial->arrowInfo = hints[1];
    tutorial->removeInfo = hints[2];
    tutorial->camInfo = hints[3];
    world.StartLevel();
  }

  // The vehicle's collision with marker `index` (0 for "1") begins.
  void Touch(size_t index, Collider* other = nullptr) {
    // The contact is described from the marker's side: thisCollider is the marker, while entity
    // and collider name whatever ran into it. Without `other`, that is the vehicle's own collider.
    Entity& vehicle = world.VehicleNode();
    Contact contact;
    contact.entity = other ? &other->GetEntity() : &vehicle;
    contact.collider = other ? other : vehicle.GetComponent<Collider>();
    contact.thisCollider = markers[index];
    contact.points.push_back(ContactPoint{markers[index]->GetEntity().Position()});
    tutorial->OnContact(contact);
  }

  bool Shown(const Ref<Entity>& hint) const { return hint->ActiveSelf(); }
  float RideSpeed() const { return world.Follower().followSpeed; }
  CameraController& Rig() const { return CameraController::instance.Require(); }

  VehicleWorld world;
  Tutorial* tutorial = nullptr;
  std::vector<Collider*> markers;
};

TEST_F(TutorialTest, StartedHidesEveryHintAndSwitchesFreeLookOff) {
  for (const Ref<Entity>* hint : {&tutorial->dragInfo, &tutorial->arrowInfo, &tutorial->removeInfo, &tutorial->camInfo})
    EXPECT_FALSE(Shown(*hint));
  EXPECT_FALSE(Rig().freeLook);
  // Speed changes are gradual, and 1.2 seconds is long enough for one to finish, so the tests wait
  // that long before comparing speeds exactly.
  world.Run(1.2f);
  EXPECT_FLOAT_EQ(RideSpeed(), kRideSpeed);
}

// Both cases run in one world, so the second pass also shows that the first hint left the ride
// moving and no listener behind.
TEST_F(TutorialTest, InstallMarkersStopTheRideUntilAnInstall) {
  struct Case {
    size_t marker;
    Ref<Entity> Tutorial::*hint;
  };
  for (Case c : {Case{0, &Tutorial::dragInfo}, Case{1, &Tutorial::arrowInfo}}) {
    SCOPED_TRACE(c.marker);
    Touch(c.marker);
    EXPECT_FALSE(markers[c.marker]->Enabled());
    EXPECT_TRUE(Shown(tutorial->*c.hint));
    // The tutorial listens for installs only while a hint waits for one. The count goes from 1
    // back to 0 once the install is heard.
    EXPECT_EQ(world.Vehicle().onItemEquiped.Count(), 1u);
    world.Run(1.2f);
    EXPECT_FLOAT_EQ(RideSpeed(), 0);

    // The marker index doubles as the slot number, so the second Gun goes to slot 1 instead of
    // slot 0, which the first one occupies.
    world.Drag("Gun", static_cast<int>(c.marker));
    EXPECT_FALSE(Shown(tutorial->*c.hint));
    EXPECT_EQ(world.Vehicle().onItemEquiped.Count(), 0u);
    world.Run(1.2f);
    EXPECT_FLOAT_EQ(RideSpeed(), kRideSpeed);
  }
}

// The listener is added on contact, so an install made earlier is not remembered and the player
// has to make another one.
TEST_F(TutorialTest, AnInstallBeforeTheMarkerDoesNotDismissItsHint) {
  world.Drag("Gun", 0);
  Touch(0);
  world.Run(1.2f);
  EXPECT_TRUE(Shown(tutorial->dragInfo));
  EXPECT_FLOAT_EQ(RideSpeed(), 0);
  world.Drag("Cannon", 1);
  EXPECT_FALSE(Shown(tutorial->dragInfo));
}

TEST_F(TutorialTest, TheResumeReturnsToTheSpeedAtTheStartNotAFasterOne) {
  // Checkpoints passed before the marker made the vehicle faster.
  world.Vehicle().ChangeSpeed(kRideSpeed + 0.4f);
  // Lets the ride settle at 2.4 before the marker is touched. A tutorial that saved the speed at
  // the moment of contact would then resume at 2.4 and fail the final check for 2.
  world.Run(1.2f);
  Touch(0);
  world.Run(1.2f);
  world.Drag("Gun", 0);
  // Half a second into the resume the speed must lie strictly between 0 and 2, which shows that it
  // climbs back instead of jumping. The next 0.7 seconds complete the same 1.2-second wait.
  world.Run(0.5f);
  EXPECT_GT(RideSpeed(), 0);
  EXPECT_LT(RideSpeed(), kRideSpeed);
  world.Run(0.7f);
  EXPECT_FLOAT_EQ(RideSpeed(), kRideSpeed);
}

TEST_F(TutorialTest, TheSaleMarkerWaitsForASale) {
  Touch(2);
  EXPECT_TRUE(Shown(tutorial->removeInfo));
  world.Drag("Gun", 0);  // an install does not answer this hint
  EXPECT_TRUE(Shown(tutorial->removeInfo));
  // The event is raised directly, so this test depends on the tutorial's listener and not on the
  // item menu. The Gun stays installed.
  world.Vehicle().onItemRemoved.Raise();
  EXPECT_FALSE(Shown(tutorial->removeInfo));
  EXPECT_EQ(world.Vehicle().onItemRemoved.Count(), 0u);
  world.Run(1.2f);
  EXPECT_FLOAT_EQ(RideSpeed(), kRideSpeed);
}

TEST_F(TutorialTest, TheCameraMarkerSwitchesFreeLookOnUntilACameraMove) {
  Touch(3);
  EXPECT_TRUE(Rig().freeLook);
  EXPECT_TRUE(Shown(tutorial->camInfo));
  world.Run(1.2f);
  EXPECT_FLOAT_EQ(RideSpeed(), 0);
  Rig().onCameraMove.Raise();
  EXPECT_FALSE(Shown(tutorial->camInfo));
  EXPECT_EQ(Rig().onCameraMove.Count(), 0u);
  // Dismissing the hint ends the wait but leaves free look on, unlike at the start of the level,
  // when the tutorial switched it off.
  EXPECT_TRUE(Rig().freeLook);
  world.Run(1.2f);
  EXPECT_FLOAT_EQ(RideSpeed(), kRideSpeed);
}

// Each contact fails one condition: the stranger is solid but on layer 10, and the ghost is on the
// vehicle's layer but a trigger. The marker must stay enabled, or an ignored contact would use it
// up.
TEST_F(TutorialTest, OnlySolidCollidersOfTheVehicleCount) {
  Entity& stranger = world.CurrentScene().CreateEntity("stranger");
  stranger.SetLayer(10);
  Touch(0, &stranger.AddComponent<BoxCollider>());
  Entity& ghost = world.CurrentScene().CreateEntity("ghost");
  ghost.SetLayer(Player::kVehicleLayer);
  BoxCollider& trigger = ghost.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  Touch(0, &trigger);
  EXPECT_TRUE(markers[0]->Enabled());
  EXPECT_FALSE(Shown(tutorial->dragInfo));
  EXPECT_EQ(world.Vehicle().onItemEquiped.Count(), 0u);
}

// A marker named "5" has no hint of its own. The contact still disables its collider, but nothing
// is listened for and the ride keeps its speed.
TEST_F(TutorialTest, AnUnknownMarkerIsOnlySwitchedOff) {
  Collider& other = tutorial->GetEntity().CreateChild("5").AddComponent<BoxCollider>();
  markers.push_back(&other);
  Touch(4);
  EXPECT_FALSE(other.Enabled());
  EXPECT_EQ(world.Vehicle().onItemEquiped.Count(), 0u);
  world.Run(1.2f);
  EXPECT_FLOAT_EQ(RideSpeed(), kRideSpeed);
}

// Authored as a level would carry it: the tutorial entity without a body,
// its four markers plain solid boxes along the vehicle's track.
TEST(TutorialOnTheTrack, TheVehicleMeetsEachMarkerOnceThroughPhysics) {
  VehicleWorld world({.moveSpeed = kRideSpeed});
  Entity& root = world.CurrentScene().CreateEntity("Tutorial");
  Tutorial& tutorial = root.AddComponent<Tutorial>();
  std::vector<Collider*> markers;
  for (int i = 0; i < 4; ++i) {
    Entity& marker = root.CreateChild(std::to_string(i + 1));
    // The markers stand at z 3, 5.5, 8 and 10.5. At speed 2 the vehicle covers at most 2.4 units
    // in the 1.2 seconds allowed for a stop, so it cannot reach the next marker, 2.5 units on,
    // while a hint is waiting.
    marker.SetLocalPosition(Vec3(0, 0, 3.0f + 2.5f * static_cast<float>(i)));
    markers.push_back(&marker.AddComponent<BoxCollider>());
  }
  // Pointers to the tutorial's own fields let one loop fill them and rideTo read them later by
  // marker index.
  Ref<Entity>* hints[] = {&tutorial.dragInfo, &tutorial.arrowInfo, &tutorial.removeInfo, &tutorial.camInfo};
  for (int i = 0; i < 4; ++i) *hints[i] = &root.CreateChild("hint " + std::to_string(i + 1));
  world.StartLevel();
  Player& vehicle = world.Vehicle();
  CameraController& rig = CameraController::instance.Require();

  // Rides until the hint of marker `i` shows, and waits for the stop.
  auto rideTo = [&](size_t i) {
    // The 600-frame limit turns a marker that is never met into a failure instead of an endless
    // loop.
    for (int frame = 0; frame < 600 && !(*hints[i])->ActiveSelf(); ++frame) world.Frames(1);
    ASSERT_TRUE((*hints[i])->ActiveSelf()) << "marker " << i + 1 << " never met";
    // Markers up to and including `i` must be off and later ones still on. For i = 1, the first
    // two are off and the last two on, so none was skipped or met early.
    for (size_t m = 0; m < markers.size(); ++m) EXPECT_EQ(markers[m]->Enabled(), m > i) << "marker " << m + 1;
    world.Run(1.2f);
    EXPECT_FLOAT_EQ(world.Follower().followSpeed, 0);
  };
  rideTo(0);
  EXPECT_EQ(vehicle.onItemEquiped.Count(), 1u);
  world.Drag("Gun", 0);
  EXPECT_FALSE(tutorial.dragInfo->ActiveSelf());
  rideTo(1);
  EXPECT_EQ(vehicle.onItemEquiped.Count(), 1u);
  world.Drag("Cannon", 1);
  rideTo(2);
  EXPECT_EQ(vehicle.onItemRemoved.Count(), 1u);
  vehicle.onItemRemoved.Raise();
  rideTo(3);
  EXPECT_EQ(rig.onCameraMove.Count(), 1u);
  rig.onCameraMove.Raise();

  // Rides on after the last hint to show that no hint returns, no listener remains and the full
  // speed is restored.
  world.Run(3);
  for (Ref<Entity>* hint : hints) EXPECT_FALSE((*hint)->ActiveSelf());
  EXPECT_EQ(vehicle.onItemEquiped.Count(), 0u);
  EXPECT_EQ(vehicle.onItemRemoved.Count(), 0u);
  EXPECT_EQ(rig.onCameraMove.Count(), 0u);
  EXPECT_FLOAT_EQ(world.Follower().followSpeed, kRideSpeed);
}

}  // namespace
}  // namespace tg::vehicle_testing
