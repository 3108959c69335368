// End to end on the shipped scene (data/), headless, level 4: a script
// starts the level and drags the Blaster and Power Boosters from the
// inventory bar onto neighbouring slots (named by path, "slot#2"), in
// either order; the dump after the installs shows the Blaster raised once
// per booster and each booster connected to it, and after the boosters'
// sales the Blaster is back where it started.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/ScratchDir.h"
#include "support/TrackguardProcess.h"

namespace tg {
namespace {

using nlohmann::json;
using testing_support::ProcessRun;
using testing_support::Trackguard;

constexpr int kInstalledFrame = 150;

struct BoosterCase {
  std::string name;
  std::vector<std::pair<std::string, std::string>> installs;  // inventory entry, slot path
  int level;                                                  // of the Blaster after the installs
  std::vector<std::string> boosters;                          // their paths, connected to the Blaster
  std::vector<std::string> soldSlots;                         // sold after the dump, in order
};

void PrintTo(const BoosterCase& c, std::ostream* os) { *os << c.name << " (Blaster level " << c.level << ")"; }

// Starts the level, then one drag every 20 frames, then one sale every 20
// frames from frame kInstalledFrame + 10.
std::string Script(const BoosterCase& c) {
  std::string s = "5 press-ui start_btn\n6 release\n";
  int f = 20;
  for (const auto& [item, slot] : c.installs) {
    s += std::to_string(f) + " press-ui item_" + item + "\n";
    s += std::to_string(f + 2) + " move-world " + slot + "\n";
    s += std::to_string(f + 6) + " move-world " + slot + "\n";
    s += std::to_string(f + 8) + " release\n";
    f += 20;
  }
  f = kInstalledFrame + 10;
  for (const std::string& slot : c.soldSlots) {
    s += std::to_string(f) + " press-world " + slot + "\n";
    s += std::to_string(f + 2) + " move-ui sell_btn\n";
    s += std::to_string(f + 4) + " release\n";
    f += 20;
  }
  return s;
}

json ComponentOf(const json& dump, const std::string& path, const std::string& type) {
  for (const json& c : dump["entities"][path]["components"])
    if (c["type"] == type) return c;
  ADD_FAILURE() << "no " << type << " on " << path;
  return json::object();
}

json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

class BoostersEndToEnd : public ::testing::TestWithParam<BoosterCase> {};

TEST_P(BoostersEndToEnd, EachBoosterBesideTheBlasterRaisesItOnceAndItsSaleLowersIt) {
  const BoosterCase& c = GetParam();
  testing_support::ScratchDir dir;
  const std::filesystem::path script = dir / "script.txt";
  std::ofstream(script) << Script(c);
  const std::string state = (dir / "state.json").string();
  const ProcessRun run = Trackguard("--headless --publisher-delay 0 --seed 1 --level 4 --frames " +
                                    std::to_string(kInstalledFrame + 20 * c.soldSlots.size() + 20) + " --input '" +
                                    script.string() + "' --save-dir '" + dir.path().string() + "' --state-out '" +
                                    state + "' --state-at " + std::to_string(kInstalledFrame));
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const std::string blaster = "Player/weapons/Blaster";
  const json installed = ReadJson(dir / ("state." + std::to_string(kInstalledFrame) + ".json"));
  EXPECT_EQ(ComponentOf(installed, blaster, "Weapon")["level"], c.level);
  for (const std::string& booster : c.boosters)
    EXPECT_EQ(ComponentOf(installed, booster, "Booster")["connectedWeapons"], json::array({blaster})) << booster;

  const json sold = ReadJson(state);
  EXPECT_EQ(ComponentOf(sold, blaster, "Weapon")["level"], 0);
  for (const json& line : sold["log"]) EXPECT_EQ(line.get<std::string>().find("skipped"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Level4, BoostersEndToEnd,
    ::testing::Values(
        BoosterCase{"BoosterAfterWeapon",
                    {{"Blaster", "Player/slots/slot"}, {"Power Booster", "Player/slots/slot#2"}},
                    1,
                    {"Player/weapons/Power Booster"},
                    {"Player/slots/slot#2"}},
        BoosterCase{"WeaponAfterBooster",
                    {{"Power Booster", "Player/slots/slot#2"}, {"Blaster", "Player/slots/slot"}},
                    1,
                    {"Player/weapons/Power Booster"},
                    {"Player/slots/slot#2"}},
        BoosterCase{"TwoBoosters",
                    {{"Power Booster", "Player/slots/slot"},
                     {"Blaster", "Player/slots/slot#2"},
                     {"Power Booster", "Player/slots/slot#3"}},
                    2,
                    {"Player/weapons/Power Booster", "Player/weapons/Power Booster#2"},
                    {"Player/slots/slot#3", "Player/slots/slot"}}),
    testing_support::CaseName());

}  // namespace
}  // namespace tg
