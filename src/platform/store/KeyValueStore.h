// The persistent key-value store of 32-bit integers: what the game keeps
// between runs ("level" and "coins").
//
//   KeyValueStore store(saveDir, log);        // reads saveDir/prefs.json
//   int level = store.GetInt("level", 1);
//   store.SetInt("coins", coins);             // on disk when this returns
//
// The backing file is a JSON object of integers. Every change is written at
// once and atomically (see AtomicFile.h), because the game sets values and
// relies on them persisting without ever asking for a save; changes are rare.
// A missing file is an empty store. A corrupt file (bad JSON, not an object,
// a value that is not a 32-bit integer) is reported with one log line, moved
// aside to "<name>.corrupt-<n>" so nothing is lost, and read as empty. Keys
// are plain strings and never become paths; the store touches no other file
// in its directory than its own and its temporary file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tg {

class Log;

class KeyValueStore {
 public:
  static constexpr const char* kFileName = "prefs.json";

  KeyValueStore(std::filesystem::path directory, Log& log, std::string fileName = kFileName);

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  bool HasKey(std::string_view key) const;
  void SetInt(std::string_view key, int32_t value);
  void DeleteAll();

  // Writes the current content; false (and one log line) on failure, in
  // which case the values stay in memory and the old file stays as it was.
  bool Save();

  // Sorted by key, for the state dump.
  const std::map<std::string, int32_t, std::less<>>& Values() const { return values_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  void Load();
  void MoveAside(const std::string& reason);

  std::filesystem::path file_;
  Log& log_;
  std::map<std::string, int32_t, std::less<>> values_;
};

}  // namespace tg
