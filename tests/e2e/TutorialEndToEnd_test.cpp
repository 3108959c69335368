// End to end on the shipped level 1: its tutorial's first marker stops the
// ride with the drag hint shown, and only an install dismisses the hint and
// lets the vehicle ride on.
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

constexpr const char* kDragHint = "Stage/LevelInstance/Level 1/tutorial/hints/drag";

struct Moment {
  float vehicleZ = 0;
  bool hintShown = false;
};

Moment At(const std::filesystem::path& dump) {
  std::ifstream in(dump);
  const json state = json::parse(in);
  const json& entities = state["entities"];
  Moment m;
  m.vehicleZ = entities["Player"]["position"][2].get<float>();
  m.hintShown = entities.contains(kDragHint) && entities[kDragHint].value("active", false);
  return m;
}

TEST(TutorialEndToEnd, TheFirstMarkerStopsTheRideUntilAnInstall) {
  testing_support::ScratchDir dir;
  const ProcessRun run = Trackguard("--headless --seed 1 --frames 600 --publisher-delay 0 --input '" TG_SOURCE_DIR
                                    "/tests/e2e/tutorial-first-marker.txt' --save-dir '" + dir.path().string() +
                                    "' --state-out '" + (dir / "state.json").string() + "' --state-at 220,310");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Moment stopped = At(dir / "state.220.json");
  const Moment waiting = At(dir / "state.310.json");
  const Moment after = At(dir / "state.json");

  EXPECT_TRUE(stopped.hintShown);
  EXPECT_TRUE(waiting.hintShown);
  EXPECT_FLOAT_EQ(waiting.vehicleZ, stopped.vehicleZ) << "the vehicle rode on before anything was installed";
  EXPECT_FALSE(after.hintShown) << run.output;
  EXPECT_GT(after.vehicleZ, waiting.vehicleZ + 2) << "the ride did not resume after the install\n" << run.output;
}

}  // namespace
}  // namespace tg
