// Input storms on the shipped game, headless: a seeded generator writes an
// input script of random gestures, presses, moves and releases on named UI
// elements, on world entities (by their dump paths) and on random points,
// keys and buttons, for three minutes of game time from level 1. The run
// dumps its state every two seconds, and every dump must hold what no input
// may break:
//   - the vehicle never draws more energy than it has (energyUsed <= energy)
//   - one item per slot, and each installed item on one slot: every child of
//     the weapons node stands on the one slot whose entry names it
//   - coins never go below 0, in the game and in the store
//   - every entity's position and rotation are finite numbers
// One storm mostly drags items onto slots and hardly sells, so that it runs
// into the energy capacity and installs are refused.
#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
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

constexpr int kFrames = 3 * 60 * 60;  // three minutes at 60 frames a second
constexpr int kDumpEvery = 120;
constexpr int kSlots = 6;

struct Storm {
  const char* name;
  uint32_t seed;
  int dragsInTen;  // of ten gestures, how many drag an item onto a slot
  bool sells;      // whether item menus may end on "sell_btn"
};

void PrintTo(const Storm& storm, std::ostream* out) {
  *out << storm.name << " (seed " << storm.seed << ", " << storm.dragsInTen << " drags in ten"
       << (storm.sells ? ", sells)" : ")");
}

const std::vector<std::string> kItems = {"Blaster",         "Minigun",       "Cannon",     "Sniper",
                                         "Upgrade Booster", "Power Booster", "Armor Plate"};
const std::vector<std::string> kButtons = {"start_btn",      "next_btn",       "retry_btn",    "restart_btn",
                                           "reset_btn",      "close_upgrades", "upgrade_btn",  "sell_btn",
                                           "upgrade_Health", "upgrade_Energy", "upgrade_Slot", "help_screen"};
const std::vector<std::string> kEntities = {"Player", "Player/weapons", "Stage/LevelInstance", "Main Camera",
                                            "Player/weapons/Blaster", "Player/weapons/Cannon"};
const std::vector<std::string> kKeys = {"LeftShift", "T", "F3", "U", "Space", "LeftControl", "LeftAlt", "F5"};

// Writes the storm as an input script, frame by frame.
class StormWriter {
 public:
  explicit StormWriter(const Storm& storm) : storm_(storm), random_(storm.seed) {}

  std::string Script() {
    Line("press-ui start_btn");
    Line("release", 1);
    while (frame_ < kFrames - 30) {
      const int kind = Pick(10);
      if (kind < storm_.dragsInTen) {
        Drag();
      } else {
        switch (Pick(6)) {
          case 0: Menu(); break;
          case 1: Tap("press-ui " + Any(kButtons)); break;
          case 2: Tap("press-world " + Any(kEntities)); break;
          case 3: Scribble(); break;
          case 4: Key(); break;
          default: Wheel(); break;
        }
      }
      frame_ += 1 + Pick(12);
    }
    return text_.str();
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  const std::string& Any(const std::vector<std::string>& list) { return list[static_cast<size_t>(Pick(static_cast<int>(list.size())))]; }
  std::string Slot() {
    const int n = 1 + Pick(kSlots);
    std::string slot = "Player/slots/slot";
    if (n > 1) slot.append("#").append(std::to_string(n));
    return slot;
  }
  std::string Point() {
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    std::ostringstream point;
    point << fraction(random_) << " " << fraction(random_);
    return point.str();
  }
  void Line(const std::string& event, int after = 0) {
    frame_ += after;
    text_ << frame_ << " " << event << "\n";
  }
  void Tap(const std::string& press) {
    Line(press);
    Line("release", 1 + Pick(4));
  }
  // An inventory entry dragged over a few places, let go over a slot (or,
  // once in a while, anywhere).
  void Drag() {
    Line("press-ui item_" + Any(kItems));
    for (int moves = 1 + Pick(3); moves > 0; --moves)
      Line(Pick(3) == 0 ? "move " + Point() : "move-world " + Slot(), 1 + Pick(4));
    Line(Pick(8) == 0 ? "move " + Point() : "move-world " + Slot(), 1 + Pick(3));
    Line("release", 1 + Pick(3));
  }
  // A slot pressed (its item menu opens when it holds one), let go on the
  // menu's buttons or elsewhere.
  void Menu() {
    Line("press-world " + Slot());
    const int end = Pick(3);
    if (end == 0) Line(storm_.sells ? "move-ui sell_btn" : "move-ui upgrade_btn", 1 + Pick(4));
    if (end == 1) Line("move-ui upgrade_btn", 1 + Pick(4));
    Line("release", 1 + Pick(4));
  }
  void Scribble() {
    Line("press " + Point());
    for (int moves = Pick(4); moves > 0; --moves) Line("move " + Point(), 1 + Pick(3));
    Line("release", 1 + Pick(3));
  }
  void Key() {
    const std::string key = Any(kKeys);
    // A restart (F5) now and then, not so often that the level never runs.
    if (key == "F5" && Pick(4) != 0) return;
    Line("key " + key + " down");
    Line("key " + key + " up", 1 + Pick(90));
    if (Pick(2)) Tap(std::string("button ") + (Pick(2) ? "Fire1" : "Fire2") + " down");
  }
  void Wheel() { Line("scroll " + std::to_string(Pick(5) - 2)); }

  const Storm& storm_;
  std::mt19937 random_;
  std::ostringstream text_;
  int frame_ = 5;
};

json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

json ComponentOf(const json& entity, const std::string& type) {
  for (const json& c : entity.value("components", json::array()))
    if (c.at("type") == type) return c;
  return nullptr;
}

bool FiniteTriple(const json& v) {
  if (!v.is_array() || v.size() != 3) return false;
  for (const json& x : v)
    if (!x.is_number() || !std::isfinite(x.get<double>())) return false;
  return true;
}

// "Player/weapons/Blaster#2" -> "Player/weapons/Blaster": a same-named
// sibling's rank off the last name.
std::string WithoutRank(const std::string& path) {
  const auto hash = path.rfind('#');
  return hash != std::string::npos && path.find('/', hash) == std::string::npos ? path.substr(0, hash) : path;
}

// Whether `path` is a direct child of `parent` ("Player/weapons").
bool ChildOf(const std::string& path, const std::string& parent) {
  return path.size() > parent.size() + 1 && path.rfind(parent + "/", 0) == 0 &&
         path.find('/', parent.size() + 1) == std::string::npos;
}

bool SamePlace(const json& a, const json& b) {
  for (size_t i = 0; i < 3; ++i)
    if (std::abs(a[i].get<double>() - b[i].get<double>()) > 1e-3) return false;
  return true;
}

// What one dump breaks, one line each; empty when it holds.
std::vector<std::string> Broken(const json& dump) {
  std::vector<std::string> broken;
  const json& entities = dump.at("entities");
  for (const auto& [path, entity] : entities.items())
    if (entity.contains("position") && (!FiniteTriple(entity.at("position")) || !FiniteTriple(entity.at("rotation"))))
      broken.push_back(path + " is not at a finite place: " + entity.at("position").dump());

  if (dump.at("store").value("coins", 0) < 0) broken.push_back("the store holds " + dump.at("store").dump());
  for (const auto& [path, entity] : entities.items())
    if (const json game = ComponentOf(entity, "GameManager"); !game.is_null() && game.at("coins").get<int64_t>() < 0)
      broken.push_back("the game has " + game.at("coins").dump() + " coins");

  if (!entities.contains("Player")) return broken;
  const json player = ComponentOf(entities.at("Player"), "Player");
  if (player.at("energyUsed").get<double>() > player.at("energy").get<double>() + 1e-3)
    broken.push_back("energy used " + player.at("energyUsed").dump() + " of " + player.at("energy").dump());

  // Each child of the weapons node stands on the slot whose entry names it,
  // and each non-empty entry has its item there (while the slots are out:
  // a vehicle that died has lost them).
  const json& installed = player.at("installedItems");
  if (!entities.contains("Player/slots") || !entities.at("Player/slots").value("active", true)) return broken;
  std::vector<std::string> slots;
  for (const auto& [path, entity] : entities.items())
    if (ChildOf(path, "Player/slots")) slots.push_back(path);
  if (installed.size() != slots.size())
    broken.push_back(std::to_string(installed.size()) + " entries for " + std::to_string(slots.size()) + " slots");
  std::vector<int> itemsOnSlot(installed.size(), 0);
  for (const auto& [path, entity] : entities.items()) {
    if (!ChildOf(path, "Player/weapons")) continue;
    if (!entity.value("active", true)) continue;
    int onSlots = 0;
    for (size_t i = 0; i < installed.size() && i < slots.size(); ++i)
      if (installed[i].is_string() && WithoutRank(installed[i]) == WithoutRank(path) &&
          SamePlace(entities.at(slots[i]).at("position"), entity.at("position"))) {
        ++onSlots;
        ++itemsOnSlot[i];
      }
    if (onSlots != 1) broken.push_back(path + " stands on " + std::to_string(onSlots) + " slots whose entry names it");
  }
  for (size_t i = 0; i < installed.size(); ++i)
    if (installed[i].is_string() && itemsOnSlot[i] != 1)
      broken.push_back("slot " + std::to_string(i) + " names " + installed[i].dump() + " and holds " +
                       std::to_string(itemsOnSlot[i]) + " such items");
  return broken;
}

class InputStormEndToEnd : public ::testing::TestWithParam<Storm> {};

TEST_P(InputStormEndToEnd, NoDumpBreaksTheInvariants) {
  const Storm& storm = GetParam();
  testing_support::ScratchDir dir;
  dir.Write("storm.txt", StormWriter(storm).Script());
  std::string at;
  for (int f = kDumpEvery; f <= kFrames; f += kDumpEvery) at.append(at.empty() ? "" : ",").append(std::to_string(f));
  const ProcessRun run = Trackguard("--headless --seed " + std::to_string(storm.seed) + " --frames " +
                                    std::to_string(kFrames) + " --save-dir '" + (dir / "save").string() +
                                    "' --input '" + (dir / "storm.txt").string() + "' --state-out '" +
                                    (dir / "state.json").string() + "' --state-at " + at);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  int dumps = 0, mostInstalled = 0;
  double leastLeft = 1e9;
  for (int f = kDumpEvery; f <= kFrames; f += kDumpEvery) {
    const json dump = ReadJson(dir / ("state." + std::to_string(f) + ".json"));
    ++dumps;
    for (const std::string& line : Broken(dump)) ADD_FAILURE() << "frame " << f << ": " << line;
    if (!dump["entities"].contains("Player")) continue;
    const json player = ComponentOf(dump["entities"]["Player"], "Player");
    int installed = 0;
    for (const json& entry : player["installedItems"]) installed += entry.is_string();
    mostInstalled = std::max(mostInstalled, installed);
    leastLeft = std::min(leastLeft, player["energy"].get<double>() - player["energyUsed"].get<double>());
  }
  EXPECT_EQ(dumps, kFrames / kDumpEvery);
  EXPECT_GE(mostInstalled, 1) << "the storm built nothing, so it tested little";
  if (storm.dragsInTen >= 7) {
    // The cheapest item draws 20: with less left, every further install is refused.
    EXPECT_LT(leastLeft, 20) << "the storm never reached the energy capacity";
    EXPECT_GE(mostInstalled, 3);
  }
  std::cout << storm.name << ": " << dumps << " dumps, at most " << mostInstalled << " items installed, least energy left "
            << leastLeft << "\n";
}

INSTANTIATE_TEST_SUITE_P(Storms, InputStormEndToEnd,
                         ::testing::Values(Storm{"Mixed", 11, 3, true}, Storm{"Restless", 23, 1, true},
                                           Storm{"EnergyHungry", 37, 8, false}),
                         testing_support::CaseName());

}  // namespace
}  // namespace tg
