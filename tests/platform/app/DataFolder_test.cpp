/*
 * Checks how FindDataFolder picks the data folder from the place of the program. The layout cases
 * build small folder trees in a scratch folder and compare the folder found; the last test checks
 * the list of places tried and the error made from it. A candidate counts only if it holds a
 * scenes folder, and the first match in search order wins.
 */
#include "platform/app/DataFolder.h"

#include <gmock/gmock.h>

#include "support/CaseName.h"
#include "support/ScratchDir.h"

namespace tg {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace fs = std::filesystem;

struct Layout {
  const char* name;
  const char* program;                 // the program's folder, under the scratch folder
  std::vector<const char*> dataFolders;  // folders made with a scenes/ inside
  const char* expected;                // the one found; empty: none
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter when a
// case fails.
void PrintTo(const Layout& l, std::ostream* os) {
  *os << l.name << " (program in \"" << l.program << "\", expects \"" << l.expected << "\")";
}

class DataFolderSearchTest : public ::testing::TestWithParam<Layout> {};

TEST_P(DataFolderSearchTest, FindsTheFirstFolderThatHoldsScenes) {
  testing_support::ScratchDir dir;
  const Layout& layout = GetParam();
  fs::create_directories(dir / layout.program);
  for (const char* folder : layout.dataFolders) fs::create_directories(dir / folder / "scenes");
  // A folder named like a data folder but holding no scenes is passed over.
  fs::create_directories(dir / layout.program / "data" / "sounds");

  const DataFolderSearch search = FindDataFolder(dir / layout.program);
  if (*layout.expected) {
    ASSERT_TRUE(search.found) << search.Error();
    // Compares normalized paths, so the result must not keep steps such as "repo/build/..".
    EXPECT_EQ(*search.found, (dir / layout.expected).lexically_normal());
  } else {
    EXPECT_FALSE(search.found);
  }
}

// The first two layouts hold two valid folders each, which pins the order: the program's own data,
// then data one level up, then share/trackguard there. The last one puts its folder one level too
// deep, under share/games.
INSTANTIATE_TEST_SUITE_P(
    Layouts, DataFolderSearchTest,
    ::testing::Values(Layout{"BesideTheProgram", "game", {"game/data", "data"}, "game/data"},
                      Layout{"TheBuildTree", "repo/build", {"repo/data", "repo/share/trackguard"}, "repo/data"},
                      Layout{"TheInstalledGame", "usr/bin", {"usr/share/trackguard"}, "usr/share/trackguard"},
                      Layout{"NoneAnywhere", "opt/bin", {"opt/share/games/trackguard"}, ""}),
    testing_support::CaseName());

// The program folder need not exist: the candidates are derived from its path alone, and each is
// recorded in looked in the order tried.
TEST(DataFolderSearch, TheErrorListsEveryPlaceItLookedIn) {
  const DataFolderSearch search = FindDataFolder("/nowhere/bin");
  EXPECT_FALSE(search.found);
  EXPECT_THAT(search.looked, ElementsAre("/nowhere/bin/data", "/nowhere/data", "/nowhere/share/trackguard"));
  EXPECT_EQ(search.Error(),
            "no data folder found (looked in /nowhere/bin/data, /nowhere/data, /nowhere/share/trackguard); name one "
            "with --data DIR");
}

}  // namespace
}  // namespace tg
