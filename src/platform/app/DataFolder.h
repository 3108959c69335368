// Where the game's data folder is, wherever the game was started from.
//
// The folder given with --data is taken as it is. Without it the app looks,
// in this order, for a folder holding scenes/:
//   <program folder>/data            a copy beside the program
//   <program folder>/../data         the build tree (build/trackguard)
//   <program folder>/../share/trackguard   the installed game (bin/trackguard)
// The last one follows the install layout (TG_INSTALLED_DATA, set by the
// build from the install folders), so an installed game finds its data in
// whatever prefix it was installed to. The working directory plays no part.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tg {

struct DataFolderSearch {
  std::optional<std::filesystem::path> found;
  std::vector<std::filesystem::path> looked;  // every place tried, in order
  // "no data folder found (looked in A, B, C); name one with --data DIR"
  std::string Error() const;
};

// The search above, from the folder that holds the program.
DataFolderSearch FindDataFolder(const std::filesystem::path& programFolder);

// The folder of the running executable (the link /proc/self/exe points to);
// empty when the system does not say.
std::filesystem::path ProgramFolder();

}  // namespace tg
