// AnalyticsService: the outside analytics service as the game sees it.
//
// The game only reports level progression ("level" + number) with a status,
// and a score for completions and failures; it reads nothing back. The
// engine holds one under Engine::Service<AnalyticsService>() — the shipped
// stand-in records every call (AnalyticsStandIn.h); a real SDK binding would
// implement the same three operations.
#pragma once

#include <cstdint>
#include <string>

namespace tg {

// The service's own numbering; 0 is undefined and never sent.
enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

const char* ProgressionStatusName(ProgressionStatus status);

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  virtual void Initialize() = 0;
  virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
  virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression, int32_t score) = 0;
};

}  // namespace tg
