// End to end on the shipped scene (data/), headless: a script starts level 1
// with "start_btn", drags the Blaster from the inventory bar onto the first
// slot, presses the slot and sells the Blaster through "sell_btn". The dumps
// show the HUD texts, the energy and the inventory entries' opacities while
// the Blaster is installed and after its sale. The tap that starts the level
// leaves the help screen up, with the canvas before the vehicle in the scene
// (as shipped) and after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ScratchDir.h"
#include "support/TrackguardProcess.h"

namespace tg {
namespace {

using nlohmann::json;
using testing_support::ProcessRun;
using testing_support::Trackguard;

json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// The first component of that type on the entity at `path`.
json ComponentOf(const json& dump, const std::string& path, const std::string& type) {
  for (const json& c : dump["entities"][path]["components"])
    if (c["type"] == type) return c;
  ADD_FAILURE() << "no " << type << " on " << path;
  return json::object();
}

// The text of the label (rich or plain) on the entity at `path`.
std::string TextOf(const json& dump, const std::string& path) {
  for (const json& c : dump["entities"][path]["components"])
    if (c["type"] == "Label" || c["type"] == "Text") return c["text"];
  ADD_FAILURE() << "no label on " << path;
  return "";
}

TEST(ShippedSceneEndToEnd, StartDragOntoASlotAndSellThroughTheItemMenu) {
  testing_support::ScratchDir dir;
  const std::string state = (dir.path() / "state.json").string();
  const ProcessRun run =
      Trackguard("--headless --publisher-delay 0 --frames 60 --seed 1 --input '" TG_SOURCE_DIR
                 "/tests/e2e/sell-on-shipped-scene.txt' --save-dir '" + dir.path().string() + "' --state-out '" +
                 state + "' --state-at 36");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const std::string bar = "Canvas/footer/inventory_screen/";
  const json installed = ReadJson(dir.path() / "state.36.json");
  EXPECT_EQ(ComponentOf(installed, "GameManager", "GameManager")["gameState"], "Ready");
  EXPECT_EQ(ComponentOf(installed, "Player", "Player")["installedItems"][0], "Player/weapons/Blaster");
  EXPECT_EQ(ComponentOf(installed, "Player", "Player")["energyUsed"], 20.0);
  EXPECT_EQ(TextOf(installed, "Canvas/energy/text"), "20/100");
  EXPECT_EQ(TextOf(installed, "Canvas/header/level_text"), "STAGE 1");
  EXPECT_EQ(TextOf(installed, "Canvas/enemies_text"), "0/9");
  // 80 free: every entry of level 1 (20, 30, 15 and 10) is affordable.
  for (const char* item : {"item_Blaster", "item_Minigun", "item_Upgrade Booster", "item_Armor Plate"})
    EXPECT_EQ(ComponentOf(installed, bar + item, "OpacityGroup")["alpha"], 1.0) << item;

  const json sold = ReadJson(state);
  EXPECT_TRUE(ComponentOf(sold, "Player", "Player")["installedItems"][0].is_null());
  EXPECT_EQ(ComponentOf(sold, "Player", "Player")["energyUsed"], 0.0);
  EXPECT_EQ(TextOf(sold, "Canvas/energy/text"), "0/100");
  EXPECT_FALSE(sold["entities"].contains("Player/weapons/Blaster"));
  EXPECT_EQ(ComponentOf(sold, bar + "item_Blaster", "OpacityGroup")["alpha"], 1.0);
  EXPECT_TRUE(sold["log"].empty()) << sold["log"].dump(1);
}

TEST(ShippedSceneEndToEnd, ScriptsAndReferencesNameSameNamedSiblingsByRank) {
  testing_support::ScratchDir dir;
  const std::string state = (dir.path() / "state.json").string();
  const ProcessRun run = Trackguard("--headless --publisher-delay 0 --frames 70 --seed 1 --input '" TG_SOURCE_DIR
                                    "/tests/e2e/second-and-third-slot.txt' --save-dir '" + dir.path().string() +
                                    "' --state-out '" + state + "' --state-at 50");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const json both = ReadJson(dir.path() / "state.50.json");
  const json installed = ComponentOf(both, "Player", "Player")["installedItems"];
  EXPECT_EQ(installed[0], nullptr);
  EXPECT_EQ(installed[1], "Player/weapons/Blaster");
  EXPECT_EQ(installed[2], "Player/weapons/Blaster#2");
  EXPECT_TRUE(both["entities"].contains("Player/weapons/Blaster#2"));

  const json sold = ReadJson(state);
  const json left = ComponentOf(sold, "Player", "Player")["installedItems"];
  EXPECT_EQ(left[1], nullptr);
  EXPECT_EQ(left[2], "Player/weapons/Blaster") << "the one left is now the first of its name";
  EXPECT_FALSE(sold["entities"].contains("Player/weapons/Blaster#2"));
  EXPECT_TRUE(sold["log"].empty()) << sold["log"].dump(1);
}

TEST(ShippedSceneEndToEnd, TheDumpShowsClassFieldsScaleAndInactiveTrees) {
  testing_support::ScratchDir dir;
  const std::string state = (dir.path() / "state.json").string();
  const ProcessRun run =
      Trackguard("--headless --publisher-delay 0 --frames 10 --seed 1 --input '" TG_SOURCE_DIR
                 "/tests/e2e/start-only.txt' --save-dir '" + dir.path().string() + "' --state-out '" + state +
                 "' --state-at 1");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const json loaded = ReadJson(dir.path() / "state.1.json");
  EXPECT_EQ(loaded["classes"]["GameManager"]["sessionStarted"], false);
  EXPECT_EQ(loaded["classes"]["Player"]["instance"], "Player");
  // World scale through the vehicle's turn onto the track: float rounding.
  const json chassis = loaded["entities"]["Player/body/chassis"]["scale"];
  ASSERT_EQ(chassis.size(), 3u);
  const std::array<double, 3> authored{2.2, 0.6, 4.6};
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(chassis[i].get<double>(), authored[i], 1e-5) << i;
  // The footer waits for the level start, with the inventory built inside it.
  EXPECT_EQ(loaded["entities"]["Canvas/footer"]["active"], false);
  const std::string entry = "Canvas/footer/inventory_screen/item_Blaster";
  ASSERT_TRUE(loaded["entities"].contains(entry)) << "the inventory below the inactive footer";
  EXPECT_EQ(ComponentOf(loaded, entry, "OpacityGroup")["alpha"], 1.0);

  EXPECT_EQ(ReadJson(state)["classes"]["GameManager"]["sessionStarted"], true);
}

// The shipped data with the vehicle's entity moved before the canvas, so the
// vehicle's frame tick runs before the UI's.
void WriteDataWithTheVehicleFirst(const std::filesystem::path& to) {
  const std::filesystem::path data = TG_SOURCE_DIR "/data";
  for (const char* part : {"settings.json", "templates", "resources"})
    std::filesystem::create_symlink(data / part, to / part);
  std::ifstream in(data / "scenes/Main.json");
  json scene = json::parse(in, nullptr, true, true);
  json& entities = scene["entities"];
  auto named = [&](const char* name) {
    return std::find_if(entities.begin(), entities.end(), [&](const json& e) { return e.value("name", "") == name; });
  };
  const json vehicle = *named("Player");
  entities.erase(named("Player"));
  entities.insert(named("Canvas"), vehicle);
  std::filesystem::create_directories(to / "scenes");
  std::ofstream(to / "scenes/Main.json") << scene.dump(1);
}

TEST(ShippedSceneEndToEnd, TheTapThatStartsTheLevelIsNoPressInPlay) {
  for (bool vehicleFirst : {false, true}) {
    SCOPED_TRACE(vehicleFirst ? "the vehicle ticks first" : "the canvas ticks first");
    testing_support::ScratchDir dir;
    std::string data = TG_SOURCE_DIR "/data";
    if (vehicleFirst) {
      std::filesystem::create_directories(dir / "data");
      WriteDataWithTheVehicleFirst(dir / "data");
      data = (dir / "data").string();
    }
    const std::string state = (dir / "state.json").string();
    const ProcessRun run = Trackguard("--headless --publisher-delay 0 --frames 40 --seed 1 --data '" + data +
                                      "' --input '" TG_SOURCE_DIR "/tests/e2e/start-tap.txt' --save-dir '" +
                                      dir.path().string() + "' --state-out '" + state + "' --state-at 20");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const json started = ReadJson(dir / "state.20.json");
    EXPECT_EQ(ComponentOf(started, "GameManager", "GameManager")["gameState"], "Ready");
    EXPECT_EQ(started["entities"]["Canvas/help_screen"]["active"], true);
    EXPECT_EQ(ReadJson(state)["entities"]["Canvas/help_screen"]["active"], false) << "the first press in play";
  }
}

}  // namespace
}  // namespace tg
