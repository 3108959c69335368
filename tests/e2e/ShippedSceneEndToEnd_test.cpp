// End to end on the shipped scene (data/), headless: a script starts level 1
// with "start_btn", drags the Blaster from the inventory bar onto the first
// slot, presses the slot and sells the Blaster through "sell_btn". The dumps
// show the HUD texts, the energy and the inventory entries' opacities while
// the Blaster is installed and after its sale.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../platform/log/ScratchDir.h"
#include "../support/TrackguardProcess.h"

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
  EXPECT_EQ(TextOf(installed, "Canvas/enemies_text"), "0/16");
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

}  // namespace
}  // namespace tg
