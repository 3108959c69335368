/*
 * Records which properties each driver sets on each rectangle, and merges them across drivers when
 * asked.
 */
#include "platform/ui/DrivenRectTracker.h"

#include "platform/ui/RectTransform.h"

namespace tg {

void DrivenRectTracker::Add(const Component& driver, RectTransform& rect, DrivenProperties properties) {
  // Repeated calls widen the existing entry, so each driver and rectangle pair has one at most.
  for (Entry& e : entries_)
    if (e.driver == &driver && e.rect.Get() == &rect) {
      e.properties = e.properties | properties;
      return;
    }
  entries_.push_back({&driver, Ref<RectTransform>(&rect), properties});
}

DrivenProperties DrivenRectTracker::Driven(const RectTransform& rect) const {
  DrivenProperties all = DrivenProperties::None;
  for (const Entry& e : entries_)
    if (e.rect.Get() == &rect) all = all | e.properties;
  return all;
}

}  // namespace tg
