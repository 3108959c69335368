// The rig and the camera volumes as the scene data describes them.
#include <gtest/gtest.h>

#include "CameraWorld.h"
#include "camera/CameraTrigger.h"
#include "platform/data/DataLoader.h"
#include "platform/render/InstallRender.h"

namespace tg::camera_testing {
namespace {

// The layer list mixes a number with a name, and "Close" leaves out its followSpeed, so that the
// test can check both layer forms and the default.
constexpr const char* kScene = R"({"entities": [
  {"name": "Target", "position": [0, 0, 30]},
  {"name": "Camera Rig",
   "components": [{"type": "CameraController", "followOffset": [0, 5, -10], "followSpeed": 8,
                   "followAxis": [1, 0, 1], "followTarget": "Target", "lookTarget": "Target",
                   "freeLookAxis": [2, 1, 0], "raycastLayers": [3, "Vehicle"],
                   "presets": [{"name": "Intro", "followOffset": [0, 20, -30], "followSpeed": 2},
                               {"name": "Close", "followOffset": [0, 3, -5], "enabled": false}]}],
   "children": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]},
  {"name": "tunnel",
   "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "CameraTrigger", "cameraPreset": "Close"}]}
]})";

class CameraDataTest : public ::testing::Test {
 protected:
  CameraDataTest() {
    // Set before any load, because kScene names this layer in raycastLayers.
    world.engine.layerNames[8] = "Vehicle";
    InstallRender(world.engine, {.headless = true});
  }
  Scene& Load(const std::string& text) {
    return world.engine.SetScene(loader.BuildScene("Main", Json::parse(text), "Main.json"));
  }

  // Declared before loader, which is built from world.engine: members are initialised in the order
  // of their declaration.
  CameraWorld world;
  DataLoader loader{world.engine, "data"};
};

TEST_F(CameraDataTest, TheRigLoadsItsPresetsAfterItsOwnDefault) {
  Scene& scene = Load(kScene);
  CameraController& rig = *scene.Find("Camera Rig")->GetComponent<CameraController>();
  // Two authored presets give three entries: index 0 is the rig's own "Default", so the authored
  // ones start at 1.
  ASSERT_EQ(rig.presets.size(), 3u);
  EXPECT_EQ(rig.presets[0].name, "Default");
  EXPECT_EQ(rig.presets[1].followOffset, Vec3(0, 20, -30));
  EXPECT_FLOAT_EQ(rig.presets[1].followSpeed, 2);
  EXPECT_FALSE(rig.presets[2].enabled);
  // An omitted speed stays at -1 and does not take over the rig's 8.
  EXPECT_FLOAT_EQ(rig.presets[2].followSpeed, -1) << "a fresh preset's speed";
  // Number 3 and "Vehicle", layer 8, become bits 8 and 256, a mask of 264.
  EXPECT_EQ(rig.raycastLayers.value, (1u << 3) | (1u << 8));
  EXPECT_EQ(rig.followTarget.Get(), scene.Find("Target"));
  EXPECT_EQ(scene.Find("tunnel")->GetComponent<CameraTrigger>()->cameraPreset, "Close");

  // "Intro" has speed 2 and another offset, so coming back shows that "Default" kept the values
  // authored on the rig itself.
  rig.ChangePreset("Intro");
  rig.ChangePreset("Default");
  EXPECT_FLOAT_EQ(rig.followSpeed, 8);
  EXPECT_EQ(rig.followOffset, Vec3(0, 5, -10));
}

TEST_F(CameraDataTest, RunTimeStateCannotBeAuthored) {
  const std::string text =
      R"({"entities": [{"name": "Camera Rig", "components": [{"type": "CameraController", "presetIndex": 2}]}]})";
  try {
    Load(text);
    // Reached only if the load threw nothing; without it, a loader that accepted the key would
    // pass the test.
    FAIL() << "loaded";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("presetIndex"), std::string::npos) << e.what();
  }
}

// The first preset is valid and the second has text where a number belongs, so the error must give
// the zero-based index 1 as well as the field.
TEST_F(CameraDataTest, ABadPresetFieldNamesTheListEntry) {
  const std::string text = R"({"entities": [{"name": "Camera Rig", "components": [
    {"type": "CameraController", "presets": [{"name": "Intro"}, {"name": "Close", "followSpeed": "fast"}]}]}]})";
  try {
    Load(text);
    FAIL() << "loaded";
  } catch (const DataError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("[1]"), std::string::npos) << what;
    EXPECT_NE(what.find("followSpeed"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace tg::camera_testing
