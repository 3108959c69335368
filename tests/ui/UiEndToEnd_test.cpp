// End to end: the real trackguard binary, headless, on tests/fixtures/ui. A
// script starts level 1 on "start_btn", drags "item_Gun" onto slot 1,
// presses that slot and lets go over "sell_btn"; the state dumps show the
// HUD texts, the energy and the entry's opacity while the Gun is installed
// and after its sale.
#include <gtest/gtest.h>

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

// A field of the first component of that type on the entity at `path`.
json FieldOf(const json& dump, const std::string& path, const std::string& type, const std::string& field) {
  const json& entity = dump["entities"][path];
  for (const json& c : entity["components"])
    if (c["type"] == type) return c[field];
  ADD_FAILURE() << "no " << type << " on " << path;
  return {};
}

TEST(UiEndToEnd, StartDragAndSellThroughTheCanvas) {
  testing_support::ScratchDir dir;
  const std::string fixture = TG_SOURCE_DIR "/tests/fixtures/ui";
  const ProcessRun run = Trackguard("--headless --frames 70 --publisher-delay 0 --data '" + fixture + "' --save-dir '" +
                                    dir.path().string() + "' --input '" + fixture + "/sell.txt' --state-out '" +
                                    (dir / "state.json").string() + "' --state-at 30");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  std::ifstream during(dir / "state.30.json");
  const json installed = json::parse(during);
  EXPECT_EQ(FieldOf(installed, "Player", "Player", "installedItems"), json::array({nullptr, "Player/weapons/Gun", nullptr}));
  EXPECT_EQ(FieldOf(installed, "Canvas/header/level_text", "Text", "text"), "STAGE 1");
  EXPECT_EQ(FieldOf(installed, "Canvas/coins_text", "Label", "text"), "0");
  EXPECT_EQ(FieldOf(installed, "Canvas/supplies_text", "Label", "text"), "0/0");
  EXPECT_EQ(FieldOf(installed, "Canvas/timer_text", "Label", "text"), "00:00");
  EXPECT_EQ(FieldOf(installed, "Canvas/energy/text", "Label", "text"), "60/100");
  EXPECT_EQ(FieldOf(installed, "Canvas/footer/inventory_screen/item_Gun", "OpacityGroup", "alpha"), 0.5)
      << "40 free, the Gun needs 60";
  EXPECT_EQ(installed["entities"]["Canvas/start_screen"]["active"], false);
  EXPECT_EQ(installed["entities"]["Canvas/footer"]["active"], true);

  std::ifstream in(dir / "state.json");
  const json sold = json::parse(in);
  EXPECT_EQ(FieldOf(sold, "Player", "Player", "installedItems"), json::array({nullptr, nullptr, nullptr}));
  EXPECT_EQ(FieldOf(sold, "Player", "Player", "energyUsed"), 0);
  EXPECT_EQ(FieldOf(sold, "Canvas/energy/text", "Label", "text"), "0/100");
  EXPECT_EQ(FieldOf(sold, "Canvas/energy/energyBar", "Image", "fillAmount"), 0);
  EXPECT_EQ(FieldOf(sold, "Canvas/footer/inventory_screen/item_Gun", "OpacityGroup", "alpha"), 1);
  EXPECT_EQ(sold["entities"]["Canvas/item_menu"]["active"], false);
  EXPECT_EQ(sold["timeScale"], 1);
  EXPECT_TRUE(sold["log"].empty()) << sold["log"];
}

}  // namespace
}  // namespace tg
