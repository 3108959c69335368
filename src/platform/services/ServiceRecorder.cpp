/*
 * Stamps each service call with its name and time, then passes the same JSON object to the file,
 * the in-memory list and the callback, in that order.
 */
#include "platform/services/ServiceRecorder.h"

#include <string>

#include "platform/scene/Time.h"
#include "platform/store/NdjsonWriter.h"

namespace tg {

ServiceRecorder::ServiceRecorder(const std::filesystem::path& file, Log& log, const Time* time) : time_(time) {
  if (!file.empty()) file_ = std::make_unique<NdjsonWriter>(file, log);
}

// Defined here because destroying the unique_ptr needs the complete NdjsonWriter type, which the
// header only forward-declares.
ServiceRecorder::~ServiceRecorder() = default;

double ServiceRecorder::Now() const { return time_ ? time_->unscaledTime : 0.0; }

void ServiceRecorder::Record(std::string_view service, std::string_view event, nlohmann::json values) {
  nlohmann::json entry = std::move(values);
  // Written after the caller's values, so these four keys replace any of the same name.
  entry["service"] = std::string(service);
  entry["event"] = std::string(event);
  entry["time"] = Now();
  entry["frame"] = time_ ? time_->frameCount : 0;
  if (file_) file_->Append(entry);
  entries_.push_back(entry);
  if (onRecord) onRecord(entries_.back());
}

}  // namespace tg
