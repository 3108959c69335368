// The persistent key-value store of 32-bit integers: what the game keeps
// between runs ("level" and "coins").
//
//   KeyValueStore store(saveDir, log);        // reads saveDir/prefs.json
//   int level = store.GetInt("level", 1);
//   store.SetInt("coins", coins);             // on disk when this returns
//   store.SetInts({{"level", 3}, {"coins", 40}});   // both or neither, whatever kills the game
//
// The backing file is a JSON object of integers. Every change is written at
// once and atomically (see AtomicFile.h), because the game sets values and
// relies on them persisting without ever asking for a save; changes are rare.
// Values that belong together are set with one SetInts: one write, so a
// kill at any moment leaves the file before or after all of them. A missing
// file is an empty store. A file that cannot be read for any reason (bad
// JSON, a number no double holds, not an object, a value that is not a
// 32-bit integer, a FIFO or device in its place, no permission) is a corrupt
// save: reported with one log line, moved aside to "<name>.corrupt-<n>" so
// nothing is lost, and read as empty; the next save then starts afresh. Keys
// are plain strings and never become paths; the store touches no other file
// in its directory than its own and its temporary file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace tg {

class Log;

class KeyValueStore {
 public:
  static constexpr const char* kFileName = "prefs.json";

  KeyValueStore(std::filesystem::path directory, Log& log, std::string fileName = kFileName);

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  bool HasKey(std::string_view key) const;
  void SetInt(std::string_view key, int32_t value);
  // Sets every pair, then writes the file once.
  void SetInts(std::initializer_list<std::pair<std::string_view, int32_t>> values);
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
