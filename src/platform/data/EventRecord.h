// EventRecord: what the game told the outside services during this run, as
// JSON events in order, for the state dump (--state-out) and tests.
//
// The app publishes one as an engine service and connects the services'
// stand-ins to it; any module may append its own events:
//
//   if (auto* record = engine.FindService<EventRecord>())
//     record->Append({{"service", "publisher"}, {"event", "levelStarted"}, {"level", 3}});
//
// Events are kept as given; the writer stamps them (frame, time) if it wants.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/scene/TypeInfo.h"

namespace tg {

class EventRecord {
 public:
  void Append(Json event) { events_.push_back(std::move(event)); }
  const std::vector<Json>& Events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  std::vector<Json> events_;
};

}  // namespace tg
