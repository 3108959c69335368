// Presets: the rig's own "Default" first, selection by name and index, the
// creation-time follow speed behind -1, F3 cycling over disabled presets,
// and the authoring aids CamDistance and CreatePreset.
#include <gtest/gtest.h>

#include "CameraWorld.h"

namespace tg::camera_testing {
namespace {

// Checks how the rig builds its preset list and how a chosen preset changes its framing.
// Activating the rig in MakeRig puts its authored framing in front as "Default", so authored
// presets are numbered from 1. ChangePreset then takes a name or an index, with -1 stepping to the
// next enabled preset, and writes the offsets and speed into the rig's public fields. The tests
// read those fields directly and the private ones through the state dump.
std::vector<std::string> Names(const CameraController& rig) {
  std::vector<std::string> out;
  for (const CameraPreset& p : rig.presets) out.push_back(p.name);
  return out;
}

// The index is private to the rig, so it is read from the dump of its fields.
int PresetIndex(const CameraController& rig) { return CameraWorld::State(rig)["presetIndex"].get<int>(); }

TEST(CameraPresets, DefaultComesFirstAndRestoresTheAuthoredFraming) {
  CameraWorld world;
  CameraController& rig = world.MakeRig([](CameraController& r) {
    r.followOffset = {0, 5, -10};
    r.lookOffset = {0, 1, 0};
    r.followSpeed = 20;
    // "Intro" has a speed of its own, while "Death" is left at the helper's -1 and falls back to
    // the creation-time speed of 20.
    r.presets = {Preset("Intro", {0, 2, -4}, 4, {1, 0, 0}), Preset("Death", {0, 9, -9})};
  });
  EXPECT_EQ(Names(rig), (std::vector<std::string>{"Default", "Intro", "Death"}));
  EXPECT_EQ(CameraController::instance.Get(), &rig);
  EXPECT_EQ(CameraWorld::StateVec(rig, "initOffset"), Vec3(0, 5, -10));

  rig.ChangePreset("Intro");
  EXPECT_EQ(rig.followOffset, Vec3(0, 2, -4));
  EXPECT_EQ(rig.lookOffset, Vec3(1, 0, 0));
  EXPECT_FLOAT_EQ(rig.followSpeed, 4) << "a preset's own speed is taken as it is";

  rig.ChangePreset("Default");
  EXPECT_EQ(rig.followOffset, Vec3(0, 5, -10));
  EXPECT_EQ(rig.lookOffset, Vec3(0, 1, 0));
  EXPECT_FLOAT_EQ(rig.followSpeed, 20) << "the creation-time speed";

  // The finish line writes the speed; the next preset with -1 brings the
  // creation-time one back.
  rig.followSpeed = 1;
  rig.ChangePreset("Death");
  EXPECT_EQ(rig.followOffset, Vec3(0, 9, -9));
  EXPECT_FLOAT_EQ(rig.followSpeed, 20);
}

TEST(CameraPresets, TheRigsDefaultWinsOverAnAuthoredOneOfTheSameName) {
  CameraWorld world;
  CameraController& rig = world.MakeRig([](CameraController& r) {
    r.followOffset = {0, 5, -10};
    // The rig's own entry takes index 0 and this one ends up at index 2. Its offset of (9, 9, 9)
    // would show if the search by name reached it first.
    r.presets = {Preset("Intro", {0, 2, -4}), Preset("Default", {9, 9, 9})};
  });
  rig.ChangePreset("Intro");
  rig.ChangePreset("Default");
  EXPECT_EQ(rig.followOffset, Vec3(0, 5, -10));
  EXPECT_EQ(PresetIndex(rig), 0);
}

TEST(CameraPresets, CreationAppliesTheDefaultPresetNamed) {
  CameraWorld world;
  CameraController& rig = world.MakeRig([](CameraController& r) {
    r.followOffset = {0, 5, -10};
    r.defaultCamPreset = "Intro";
    r.presets = {Preset("Intro", {0, 2, -4}, 7)};
  });
  EXPECT_EQ(rig.followOffset, Vec3(0, 2, -4));
  EXPECT_FLOAT_EQ(rig.followSpeed, 7);
  EXPECT_EQ(PresetIndex(rig), 1);
  // 12 is the speed the rig has when none is authored. Taken after "Intro" was applied it would be
  // 7, and later presets with -1 would then bring back 7.
  EXPECT_FLOAT_EQ(CameraWorld::State(rig)["initFollowSpeed"].get<float>(), 12) << "taken before the preset";
}

TEST(CameraPresets, UnknownNamesAndBadIndicesLeaveTheFraming) {
  CameraWorld world;
  CameraController& rig = world.MakeRig([](CameraController& r) {
    r.followOffset = {0, 5, -10};
    r.presets = {Preset("Close", {0, 1, -2})};
  });
  rig.ChangePreset("close");  // names are case-sensitive
  rig.ChangePreset("Nowhere");
  EXPECT_EQ(rig.followOffset, Vec3(0, 5, -10));
  EXPECT_TRUE(world.lines.empty()) << "a missing name is not a fault";

  // The list holds "Default" and "Close", so 2 is the first index past the end. The negative case
  // is -2 because -1 is the request to cycle.
  for (int index : {2, -2}) {
    // Cleared for each index, so that the message found below belongs to this call.
    world.lines.clear();
    rig.ChangePreset(index);
    EXPECT_EQ(rig.followOffset, Vec3(0, 5, -10));
    EXPECT_EQ(PresetIndex(rig), 0);
    EXPECT_TRUE(world.Logged("no preset at index " + std::to_string(index))) << index;
  }
  rig.ChangePreset(1);
  EXPECT_EQ(rig.followOffset, Vec3(0, 1, -2));
}

TEST(CameraPresets, F3CyclesOverDisabledPresetsAndWraps) {
  CameraWorld world;
  CameraController& rig = world.MakeRig([](CameraController& r) {
    r.followOffset = {0, 5, -10};
    r.presets = {Preset("A", {1, 1, 1}, -1, Vec3(0), false), Preset("B", {2, 2, 2})};
  });
  // A tap runs one frame for the press and one for the release, yet the index moves a single step:
  // from 0 past the disabled 1 to 2.
  world.TapKey(Key::F3);
  EXPECT_EQ(PresetIndex(rig), 2);
  EXPECT_EQ(rig.followOffset, Vec3(2, 2, 2));
  world.TapKey(Key::F3);
  EXPECT_EQ(PresetIndex(rig), 0);
  EXPECT_EQ(rig.followOffset, Vec3(0, 5, -10));

  // A disabled preset is still taken by name or index.
  rig.ChangePreset("A");
  EXPECT_EQ(rig.followOffset, Vec3(1, 1, 1));
  // Cycling goes on from the current index even if that preset is disabled: from "A" at 1 the next
  // enabled one is 2.
  world.TapKey(Key::F3);
  EXPECT_EQ(PresetIndex(rig), 2);
}

TEST(CameraPresets, CyclingWithNothingEnabledSaysSoAndStays) {
  CameraWorld world;
  CameraController& rig = world.MakeRig([](CameraController& r) { r.followOffset = {0, 5, -10}; });
  // "Default" does not exist until the rig is created, so it can't be disabled in the authoring
  // callback. It is the sole entry, which leaves the cycle nothing to land on.
  rig.presets[0].enabled = false;
  rig.ChangePreset(-1);
  EXPECT_EQ(PresetIndex(rig), 0);
  EXPECT_EQ(rig.followOffset, Vec3(0, 5, -10));
  EXPECT_TRUE(world.Logged("no enabled preset"));
}

TEST(CameraPresets, CamDistanceAndCreatePresetWorkFromTheAuthoredOffset) {
  CameraWorld world;
  CameraController& rig = world.MakeRig([](CameraController& r) {
    r.followOffset = {1, 5, -10};
    r.lookOffset = {0, 2, 0};
    r.presets = {Preset("Close", {0, 1, -2}, -1, {0, 3, 0})};
  });
  rig.ChangePreset("Close");
  // The distance is added to the height and taken from z: (1, 5+3, -10-3) = (1, 8, -13).
  rig.CamDistance(3);
  EXPECT_EQ(rig.followOffset, Vec3(1, 8, -13)) << "from the authored offset, not the preset's";

  // Both are reachable from the data by name.
  rig.GetEntity().SendMessage("CamDistance", 2);
  EXPECT_EQ(rig.followOffset, Vec3(1, 7, -12));
  rig.GetEntity().SendMessage("CreatePreset");
  ASSERT_EQ(rig.presets.size(), 3u);
  const CameraPreset& made = rig.presets.back();
  EXPECT_EQ(made.name, "New Cam Preset");
  EXPECT_EQ(made.followOffset, Vec3(1, 7, -12));
  EXPECT_EQ(made.lookOffset, Vec3(0, 3, 0)) << "the current look offset, the preset's";
  // With -1 the new preset carries no speed of its own and uses the creation-time one when chosen.
  EXPECT_FLOAT_EQ(made.followSpeed, -1);
  EXPECT_TRUE(made.enabled);
}

}  // namespace
}  // namespace tg::camera_testing
