/*
 * Turns a progression status into the fixed text that records use; the result is a string literal,
 * so it stays valid for the whole run.
 */
#include "platform/services/AnalyticsService.h"

namespace tg {

const char* ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
    // Breaks out to the shared return, which also covers a number cast to the enum that matches no
    // enumerator.
    case ProgressionStatus::Undefined:
      break;
  }
  return "Undefined";
}

}  // namespace tg
