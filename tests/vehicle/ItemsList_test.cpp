// The item catalogue: fresh records, lookups by name, the "Items Database"
// resource as authored, and a catalogue that cannot be loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "TrackguardRun.h"
#include "VehicleWorld.h"
#include "platform/data/DataLoader.h"
#include "support/CaseName.h"
#include "support/ScratchDir.h"

namespace tg::vehicle_testing {
namespace {

// Later cases fill in only a name and an energy, so the other fields of their records hold the
// values pinned here.
TEST(ItemsList, FreshRecordsCarryTheirDefaults) {
  const Item item;
  EXPECT_EQ(item.itemName, "Item");
  EXPECT_EQ(item.itemType, ItemType::Weapon);
  EXPECT_EQ(item.cost, 10);
  EXPECT_EQ(item.energy, 15);
  EXPECT_FALSE(item.template_);
  const tg::Upgrade upgrade;
  EXPECT_EQ(upgrade.upgradeName, "Upgrade");
  EXPECT_EQ(upgrade.info, "Info");
  EXPECT_EQ(upgrade.cost, 100);
  const ItemsList list;
  EXPECT_TRUE(list.items.empty());
  EXPECT_TRUE(list.upgrades.empty());
}

TEST(ItemsList, LookupsReturnTheFirstExactMatchOrNothing) {
  ItemsList list;
  // Only the first element spells out `std::pair`; the list's element type is deduced from it, and
  // the bare braces after it convert. The two "Gun" entries differ in energy alone, so the energy
  // read back tells which one a lookup returned: 10 for the first, 20 for the second.
  for (auto [name, energy] : {std::pair{"Gun", 10}, {"Gun", 20}, {"Cannon", 30}}) {
    Item i;
    i.itemName = name;
    i.energy = energy;
    list.items.push_back(i);
  }
  ASSERT_NE(list.FindItem("Gun"), nullptr);
  EXPECT_EQ(list.FindItem("Gun")->energy, 10);
  EXPECT_EQ(list.FindItem("Cannon")->energy, 30);
  EXPECT_EQ(list.FindItem("gun"), nullptr) << "case-sensitive";
  EXPECT_EQ(list.FindItem("Gun "), nullptr) << "the whole text";
  EXPECT_EQ(list.FindItem(""), nullptr);
}

// The node's name is the lookup key, compared whole: "Gun(Clone)" finds nothing because the suffix
// is not stripped, and a null node gives null instead of a fault. With two entries named "Gun" the
// earlier one, energy 10, is returned.
TEST(ItemsList, VehicleFindsTheEntryOfANodeByItsName) {
  VehicleWorld world({.items = {{"Gun", 10}, {"Gun", 20}}});
  Entity& gun = world.CurrentScene().CreateEntity("Gun");
  Entity& other = world.CurrentScene().CreateEntity("Gun(Clone)");
  ASSERT_NE(world.Vehicle().GetItem(&gun), nullptr);
  EXPECT_EQ(world.Vehicle().GetItem(&gun)->energy, 10);
  EXPECT_EQ(world.Vehicle().GetItem(&other), nullptr);
  EXPECT_EQ(world.Vehicle().GetItem(nullptr), nullptr);
}

TEST(ItemsList, AuthoredCatalogueLoadsWithTemplatesAndDefaultsForWhatItLeavesOut) {
  Engine engine;
  std::vector<std::string> lines;
  // Keeps each log line, whatever its level, so the last check can show that loading an intact
  // catalogue logs nothing.
  engine.SetLogSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
  ASSERT_TRUE(InstallDataLoader(engine, "tests/fixtures/vehicle"));
  std::shared_ptr<ItemsList> list = ItemsList::Load(engine.resources);
  ASSERT_EQ(list->items.size(), 2u);
  const Item& gun = list->items[0];
  EXPECT_EQ(gun.itemName, "Gun");
  EXPECT_EQ(gun.itemType, ItemType::Weapon);
  EXPECT_EQ(gun.cost, 40);
  EXPECT_EQ(gun.energy, 20);
  // An assertion, not an expectation, because the next line follows `root`.
  ASSERT_TRUE(gun.template_);
  EXPECT_EQ(gun.template_.root->Name(), "Gun");
  EXPECT_EQ(gun.info, "Fires at the closest enemy.\nTwo barrels.");
  EXPECT_EQ(list->items[1].itemType, ItemType::Booster);
  EXPECT_EQ(list->items[1].cost, 10);
  ASSERT_EQ(list->upgrades.size(), 3u);
  EXPECT_EQ(list->upgrades[1].upgradeName, "Energy");
  EXPECT_EQ(list->upgrades[1].cost, 100);
  // Comparing shared pointers compares addresses, so an equal but separately loaded copy would
  // fail here.
  EXPECT_EQ(ItemsList::Load(engine.resources), list) << "loaded once, then shared";
  EXPECT_TRUE(lines.empty());
}

TEST(ItemsList, VehicleWithoutACatalogueSaysSoOnceAndAsksTheGameToStop) {
  VehicleWorld world({.catalogue = false});
  world.Frames(3);
  int reports = 0;
  // Each comparison adds 0 or 1, so the sum is the number of lines holding the message. A report
  // repeated in each of the three frames would push it above 1.
  for (const std::string& l : world.lines) reports += l.find("\"Items Database\" cannot be loaded") != std::string::npos;
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(world.engine.quitRequested);
  EXPECT_EQ(world.engine.exitCode, 1);
  EXPECT_EQ(world.Vehicle().itemsList, nullptr);
  EXPECT_THROW(world.Vehicle().GrabItem("item_Gun"), Fault) << "a fault the frame boundary logs, not a crash";
}

struct CatalogueCase {
  const char* name;
  const char* json;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case with it when a
// test fails, in place of raw bytes.
void PrintTo(const CatalogueCase& c, std::ostream* os) { *os << c.name << " (" << c.json << ")"; }

class BrokenCatalogue : public testing::TestWithParam<CatalogueCase> {};

// Runs the real program on a private copy of the fixture data, so the broken catalogue never
// touches the shared files. The state dump is the only view of what happened inside: the log must
// hold one line, and the game must still be in its loaded state.
TEST_P(BrokenCatalogue, GameReportsItOnceAndStartsNoLevel) {
  testing_support::ScratchDir dir;
  const std::filesystem::path data = dir / "data";
  std::filesystem::copy(TG_SOURCE_DIR "/tests/fixtures/vehicle", data, std::filesystem::copy_options::recursive);
  // The temporary stream truncates the copied file and closes at the end of this statement, so the
  // contents are on disk before the program starts.
  std::ofstream(data / "resources" / "Items Database.json") << GetParam().json;
  const ProcessRun run = Trackguard("--headless --frames 60 --publisher-delay 0 --data '" + data.string() +
                                    "' --save-dir '" + (dir / "save").string() + "' --input '" +
                                    (data / "install.txt").string() + "' --state-out '" +
                                    (dir / "state.json").string() + "'");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  std::ifstream in(dir / "state.json");
  const nlohmann::json dump = nlohmann::json::parse(in);
  // The size is that of the whole log: over 60 frames, neither a repeated report nor a follow-on
  // error from another component may appear.
  ASSERT_EQ(dump["log"].size(), 1u) << dump["log"];
  EXPECT_NE(dump["log"][0].get<std::string>().find("item catalogue \"Items Database\" cannot be loaded"),
            std::string::npos);
  for (const nlohmann::json& c : dump["entities"]["GameManager"]["components"])
    if (c["type"] == "GameManager") {
      // An input script is passed to the run, yet the state must not move on from "Loaded".
      EXPECT_EQ(c["gameState"], "Loaded");
    }
}

// The three contents break at different stages: text that does not parse, a string where a number
// belongs, and valid JSON naming a template that does not exist.
INSTANTIATE_TEST_SUITE_P(Contents, BrokenCatalogue,
                         testing::Values(CatalogueCase{"CutShort", R"({"items": [)"},
                                         CatalogueCase{"EnergyThatIsNoNumber",
                                                       R"({"items": [{"itemName": "Gun", "energy": "lots"}]})"},
                                         CatalogueCase{"UnknownTemplate",
                                                       R"({"items": [{"itemName": "Gun", "template": "NoSuchTemplate"}]})"}),
                         testing_support::CaseName());

// A plain test can share the suite's name because the parameterized one registers as
// "Contents/BrokenCatalogue". The report is already logged when the world's constructor returns,
// so no further frames are run here.
TEST(BrokenCatalogue, MissingFileIsReportedTheSameWay) {
  VehicleWorld world({.catalogue = false});
  EXPECT_TRUE(world.Logged("resources/Items Database.json does not exist")) << "names the file";
}

}  // namespace
}  // namespace tg::vehicle_testing
