/*
 * Chooses where saves go from two environment variables and makes sure that directory exists,
 * reporting a failure as one logged line and a false result, not as an exception.
 */
#include "platform/store/SaveDirectory.h"

#include <cstdlib>
#include <system_error>

#include "platform/log/Log.h"

namespace tg {

std::filesystem::path DefaultSaveDirectory() {
  return DefaultSaveDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path DefaultSaveDirectory(const char* xdgDataHome, const char* home) {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
    return std::filesystem::path(xdgDataHome) / "trackguard";
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "trackguard";
  return "trackguard-data";
}

bool EnsureSaveDirectory(const std::filesystem::path& directory, Log& log) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  // A directory that already exists is no error for create_directories, so calling this at every
  // start succeeds. The error code is tested first because is_directory overwrites it.
  if (!error && std::filesystem::is_directory(directory, error)) return true;
  log.Error("cannot create save directory " + directory.string() + ": " +
            (error ? error.message() : std::string("not a directory")));
  return false;
}

}  // namespace tg
