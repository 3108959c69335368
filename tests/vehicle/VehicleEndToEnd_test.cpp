// End to end: the real trackguard binary, headless, on tests/fixtures/vehicle.
// A script starts the level and drags the inventory entry "item_Gun" onto
// slot 1 like a finger (press on the entry, hold over the slot, release);
// the state dump shows the installed item, the energy it draws and the
// vehicle's layer on its shown nodes.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "TrackguardRun.h"
#include "support/ScratchDir.h"

namespace tg::vehicle_testing {
namespace {

using nlohmann::json;

const json& PlayerOf(const json& dump) {
  for (const json& c : dump["entities"]["Player"]["components"])
    if (c["type"] == "Player") return c;
  static const json none;
  ADD_FAILURE() << "no Player in the dump";
  return none;
}

TEST(VehicleEndToEnd, ScriptedDragInstallsTheItemOnTheSlot) {
  testing_support::ScratchDir dir;
  const std::string fixture = TG_SOURCE_DIR "/tests/fixtures/vehicle";
  const ProcessRun run = Trackguard("--headless --frames 40 --publisher-delay 0 --data '" + fixture + "' --save-dir '" +
                             dir.path().string() + "' --input '" + fixture + "/install.txt' --state-out '" +
                             (dir / "state.json").string() + "' --state-at 12");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  std::ifstream during(dir / "state.12.json");
  const json held = json::parse(during);
  EXPECT_EQ(PlayerOf(held)["isDragging"], true);
  EXPECT_FLOAT_EQ(held["timeScale"].get<float>(), 0.3f) << "slow motion while dragging";

  std::ifstream in(dir / "state.json");
  const json dump = json::parse(in);
  const json& player = PlayerOf(dump);
  EXPECT_EQ(player["installedItems"], json::array({nullptr, "Player/weapons/Gun", nullptr}));
  EXPECT_EQ(player["energyUsed"], 20);
  EXPECT_EQ(player["isDragging"], false);
  EXPECT_EQ(dump["timeScale"], 1);
  const json& entities = dump["entities"];
  EXPECT_EQ(entities["Player/weapons/Gun"]["layer"], 8);
  EXPECT_EQ(entities["Player/weapons/Gun/model/barrel"]["layer"], 8);
  EXPECT_EQ(entities["Player/weapons/Gun/level 2 model"]["layer"], 0) << "hidden nodes keep their layer";
  for (const json& line : dump["log"])
    EXPECT_EQ(line.get<std::string>().find("Player"), std::string::npos) << "the vehicle logged: " << line;
}

}  // namespace
}  // namespace tg::vehicle_testing
