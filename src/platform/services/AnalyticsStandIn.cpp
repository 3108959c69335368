/*
 * Turns analytics calls into entries of the shared recorder. Both progression overloads build
 * their common fields through one helper and use the same event name, so an entry with a score
 * differs from one without only by its "score" key.
 */
#include "platform/services/AnalyticsStandIn.h"

#include "platform/services/ServiceRecorder.h"

namespace tg {
namespace {

nlohmann::json Progression(ProgressionStatus status, const std::string& progression) {
  // The braces hold string-first pairs, which nlohmann::json reads as an object, not an array.
  return {{"status", ProgressionStatusName(status)},
          {"statusCode", static_cast<int>(status)},
          {"progression", progression}};
}

}  // namespace

void AnalyticsStandIn::Initialize() { recorder_->Record("analytics", "initialize"); }

void AnalyticsStandIn::ProgressionEvent(ProgressionStatus status, const std::string& progression) {
  recorder_->Record("analytics", "progression", Progression(status, progression));
}

void AnalyticsStandIn::ProgressionEvent(ProgressionStatus status, const std::string& progression, int32_t score) {
  nlohmann::json values = Progression(status, progression);
  values["score"] = score;
  recorder_->Record("analytics", "progression", std::move(values));
}

}  // namespace tg
