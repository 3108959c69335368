// ServiceRecorder: the record the stand-ins for the outside services keep of
// every call the game makes to them.
//
// Each call becomes one JSON object: the service ("analytics", "publisher",
// "social"), the operation ("progression", "levelStarted", "isReady"...),
// the call's own values (status, progression name, score, level) and the
// moment (real seconds since launch and the frame number). The object is
// appended as one line to "analytics.ndjson" in the save directory, kept in
// memory for the state dump, and handed to `onRecord` when that is set (the
// app's event record). Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace tg {

class Log;
class NdjsonWriter;
struct Time;

class ServiceRecorder {
 public:
  static constexpr const char* kFileName = "analytics.ndjson";

  // `file` empty: memory only. `time` may be null (every call at time 0).
  ServiceRecorder(const std::filesystem::path& file, Log& log, const Time* time);
  ~ServiceRecorder();
  ServiceRecorder(const ServiceRecorder&) = delete;
  ServiceRecorder& operator=(const ServiceRecorder&) = delete;

  void Record(std::string_view service, std::string_view event, nlohmann::json values = nlohmann::json::object());

  // Real seconds since launch, the clock of the records and of the publisher's delay.
  double Now() const;
  const std::vector<nlohmann::json>& Entries() const { return entries_; }

  std::function<void(const nlohmann::json&)> onRecord;

 private:
  std::unique_ptr<NdjsonWriter> file_;
  const Time* time_;
  std::vector<nlohmann::json> entries_;
};

}  // namespace tg
