/*
 * Tries a fixed list of places relative to the program's folder and keeps the first that has a
 * scenes folder.
 */
#include "platform/app/DataFolder.h"

namespace tg {

std::string DataFolderSearch::Error() const {
  std::string places;
  for (const std::filesystem::path& place : looked) places += (places.empty() ? "" : ", ") + place.generic_string();
  return "no data folder found (looked in " + places + "); name one with --data DIR";
}

DataFolderSearch FindDataFolder(const std::filesystem::path& programFolder) {
  DataFolderSearch search;
  for (const std::filesystem::path relative : {"data", "../data", TG_INSTALLED_DATA}) {
    const std::filesystem::path place = (programFolder / relative).lexically_normal();
    // Noted before the test, so Error() can name the places that failed too.
    search.looked.push_back(place);
    std::error_code ec;
    // Asking for scenes/ passes over an unrelated folder that happens to be called data.
    if (std::filesystem::is_directory(place / "scenes", ec)) {
      search.found = place;
      break;
    }
  }
  return search;
}

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : program.parent_path();
}

}  // namespace tg
