// AnalyticsStandIn: the analytics service shipped with the game. It sends
// nothing anywhere; every call is recorded (ServiceRecorder), so a run's
// progression events can be checked in "analytics.ndjson" and the state dump.
#pragma once

#include <memory>

#include "platform/services/AnalyticsService.h"

namespace tg {

class ServiceRecorder;

class AnalyticsStandIn : public AnalyticsService {
 public:
  explicit AnalyticsStandIn(std::shared_ptr<ServiceRecorder> recorder) : recorder_(std::move(recorder)) {}

  void Initialize() override;
  void ProgressionEvent(ProgressionStatus status, const std::string& progression) override;
  void ProgressionEvent(ProgressionStatus status, const std::string& progression, int32_t score) override;

 private:
  std::shared_ptr<ServiceRecorder> recorder_;
};

}  // namespace tg
