// End to end: the real trackguard binary, headless, on tests/fixtures/vehicle.
// A script starts the level and drags the inventory entry "item_Gun" onto
// slot 1 like a finger (press on the entry, hold over the slot, release);
// the state dump shows the installed item, the energy it draws and the
// vehicle's layer on its shown nodes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../platform/log/ScratchDir.h"

namespace tg {
namespace {

using nlohmann::json;

struct ProcessRun {
  int exitCode = -1;
  std::string output;
};

ProcessRun Trackguard(const std::string& args) {
  ProcessRun run;
  FILE* pipe = popen(("'" TG_TRACKGUARD "' " + args + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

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
  EXPECT_TRUE(dump["log"].empty()) << dump["log"];
}

}  // namespace
}  // namespace tg
