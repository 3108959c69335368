// Camera volumes: the vehicle's layer entering switches to the volume's
// preset, leaving goes back to "Default"; other layers do nothing.
#include <gtest/gtest.h>

#include "CameraWorld.h"
#include "camera/CameraTrigger.h"

namespace tg::camera_testing {
namespace {

// Moves a box through a trigger volume and reads the rig's framing after it enters and after it
// leaves. Volume builds the scene, and MoveProbeTo runs the frames in which physics reports the
// overlap to CameraTrigger, which then selects a preset on the rig.
constexpr Vec3 kDefaultOffset{0, 5, -10};
constexpr Vec3 kTunnelOffset{0, 2, -4};

struct Volume {
  CameraWorld world;
  CameraController* rig = nullptr;
  Entity* probe = nullptr;

  // The volume spans -1 to 1 on z and the probe, one unit deep, starts at -5, clear of it.
  // MoveProbeTo(0) puts it inside and MoveProbeTo(5) out again on the far side.
  Volume(int probeLayer, bool probeIsTrigger, const std::string& preset = "Tunnel") {
    rig = &world.MakeRig([](CameraController& r) {
      r.followOffset = kDefaultOffset;
      r.presets = {Preset("Tunnel", kTunnelOffset, 6), Preset("Close", {0, 1, -2})};
    });
    Entity& volume = world.MakeBox("tunnel", Vec3(0), Vec3(2), 0, true);
    volume.AddComponent<CameraTrigger>().cameraPreset = preset;
    probe = &world.MakeBox("probe", {0, 0, -5}, Vec3(1), probeLayer, probeIsTrigger);
    Rigidbody& body = probe->AddComponent<Rigidbody>();
    // Kinematic and without gravity, the probe stays exactly where the test puts it.
    body.isKinematic = true;
    body.useGravity = false;
    world.Frames(2);
  }
  void MoveProbeTo(float z) {
    probe->SetPosition({0, 0, z});
    world.Frames(3);
  }
};

struct LayerCase {
  int layer;
  bool isTrigger;
  bool switches;
};

TEST(CameraTrigger, TheVehiclesLayerSwitchesThePresetWhileInside) {
  const LayerCase cases[] = {
      {Player::kVehicleLayer, false, true},
      {Player::kVehicleLayer, true, true},  // the vehicle's own sensors count
      {3, false, false},
  };
  for (const LayerCase& c : cases) {
    SCOPED_TRACE("layer " + std::to_string(c.layer) + (c.isTrigger ? " trigger" : " solid"));
    Volume v(c.layer, c.isTrigger);
    // Starting from "Close" makes both changes visible, since neither "Tunnel" nor "Default"
    // shares its offset.
    v.rig->ChangePreset("Close");
    v.MoveProbeTo(0);
    EXPECT_EQ(v.rig->followOffset, c.switches ? kTunnelOffset : Vec3(0, 1, -2));
    if (c.switches) {
      EXPECT_FLOAT_EQ(v.rig->followSpeed, 6);
    }
    v.MoveProbeTo(5);
    EXPECT_EQ(v.rig->followOffset, c.switches ? kDefaultOffset : Vec3(0, 1, -2));
    if (c.switches) {
      // The rig's unauthored speed, brought back by "Default" after the tunnel's 6.
      EXPECT_FLOAT_EQ(v.rig->followSpeed, 12);
    }
  }
}

TEST(CameraTrigger, AVolumeNamingAMissingPresetLeavesTheFramingUntilItIsLeft) {
  // The rig has no preset of this name, so entering changes nothing, yet leaving still selects
  // "Default".
  Volume v(Player::kVehicleLayer, false, "Preset");
  v.rig->ChangePreset("Close");
  v.MoveProbeTo(0);
  EXPECT_EQ(v.rig->followOffset, Vec3(0, 1, -2));
  v.MoveProbeTo(5);
  EXPECT_EQ(v.rig->followOffset, kDefaultOffset);
  EXPECT_TRUE(v.world.lines.empty());
}

TEST(CameraTrigger, AFreshVolumeAsksForPreset) { EXPECT_EQ(CameraTrigger().cameraPreset, "Preset"); }

}  // namespace
}  // namespace tg::camera_testing
