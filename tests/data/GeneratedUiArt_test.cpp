// The HUD's sprites in data/ are exactly what tools/make-ui-art.py draws:
// the script runs into a scratch folder and every file it writes must match
// the shipped one byte for byte, and every shipped ui_ sprite must come from it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "support/ScratchDir.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> UiSprites(const fs::path& folder) {
  std::set<std::string> names;
  if (!fs::exists(folder)) return names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind("ui_", 0) == 0) names.insert(entry.path().filename().string());
  return names;
}

TEST(GeneratedUiArt, TheShippedHudSpritesAreWhatTheScriptDraws) {
  testing_support::ScratchDir scratch;
  const fs::path root(TG_SOURCE_DIR);
  const std::string command =
      "python3 '" + (root / "tools/make-ui-art.py").string() + "' '" + scratch.path().string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  const fs::path made = scratch.path() / "resources" / "sprites";
  const fs::path shipped = root / "data" / "resources" / "sprites";
  const std::set<std::string> names = UiSprites(made);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(UiSprites(shipped), names) << "a ui_ sprite in data/ that the script does not draw, or the reverse";
  for (const std::string& name : names)
    EXPECT_TRUE(Contents(made / name) == Contents(shipped / name))
        << name << " differs from tools/make-ui-art.py's drawing: run the script and commit the result";
}

}  // namespace
}  // namespace tg
