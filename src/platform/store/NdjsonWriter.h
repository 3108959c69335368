// An append-only record of JSON objects, one per line ("analytics.ndjson"):
// what the stand-ins for the outside services write so that runs can be
// checked afterwards.
//
//   NdjsonWriter events(saveDir / "analytics.ndjson", log);
//   events.Append({{"event", "progression"}, {"status", "Start"}});
//
// The file is opened for appending at the first Append and every line is
// handed to the operating system at once, so a crash loses no finished line.
// If the file cannot be opened that is logged once and later appends are
// dropped without further lines.
#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>

namespace tg {

class Log;

class NdjsonWriter {
 public:
  NdjsonWriter(std::filesystem::path file, Log& log);
  ~NdjsonWriter();
  NdjsonWriter(const NdjsonWriter&) = delete;
  NdjsonWriter& operator=(const NdjsonWriter&) = delete;

  // False when the line could not be written or `object` is not an object.
  bool Append(const nlohmann::json& object);

  const std::filesystem::path& File() const { return file_; }

 private:
  bool Open();

  std::filesystem::path file_;
  Log& log_;
  int fd_ = -1;
  bool failed_ = false;
};

}  // namespace tg
