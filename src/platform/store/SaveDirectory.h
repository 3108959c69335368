// Where the game keeps what outlives a run: the key-value store's file, the
// log file and the analytics record.
//
// The app uses --save-dir when given, else DefaultSaveDirectory(), and calls
// EnsureSaveDirectory before anything writes there.
#pragma once

#include <filesystem>

namespace tg {

class Log;

// $XDG_DATA_HOME/trackguard when that is set to an absolute path, else
// $HOME/.local/share/trackguard, else "trackguard-data" in the working
// directory (no home at all, as on some build machines).
std::filesystem::path DefaultSaveDirectory();
// The same rule with the two variables given (null or empty = unset).
std::filesystem::path DefaultSaveDirectory(const char* xdgDataHome, const char* home);

// Creates the directory and its parents if missing. On failure logs one line
// and returns false; the game runs on and saving reports its own failures.
bool EnsureSaveDirectory(const std::filesystem::path& directory, Log& log);

}  // namespace tg
