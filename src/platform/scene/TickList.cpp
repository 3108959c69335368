/*
 * Keeps components in an execution-ordered array, each component storing its own index so that
 * leaving needs no search. Add only queues and Remove only blanks a slot, so positions hold still
 * while a pass iterates. Merge, run as the next pass begins, admits the queue and rewrites indices
 * that moved.
 */
#include "platform/scene/TickList.h"

#include <algorithm>
#include <iterator>

#include "platform/scene/Component.h"

namespace tg {

uint32_t& TickList::SlotOf(Component& c) const { return c.tickSlot_[slot_]; }

void TickList::Add(Component& c) {
  uint32_t& s = SlotOf(c);
  if (s != kOut) return;
  s = kQueued;
  adds_.emplace_back(&c);
}

void TickList::Remove(Component& c) {
  uint32_t& s = SlotOf(c);
  if (s == kOut) return;
  if (s != kQueued) {
    items_[s] = nullptr;
    ++holes_;
  }
  s = kOut;  // a queued entry is skipped when the queue is merged
}

void TickList::Merge() {
  // Joining forces compaction whenever holes exist, so the comparisons and renumbering below never
  // dereference nullptr. Otherwise holes wait until they exceed a quarter: 25 in 100 slots stay,
  // 26 are closed.
  bool compact = holes_ > 0 && (!adds_.empty() || holes_ * 4 > items_.size());
  if (!compact && adds_.empty()) return;
  size_t renumberFrom = items_.size();
  if (compact) {
    std::erase(items_, nullptr);
    holes_ = 0;
    renumberFrom = 0;
  }
  std::vector<Component*> joining;
  joining.reserve(adds_.size());
  for (Ref<Component>& r : adds_)
    if (Component* c = r.Get(); c && SlotOf(*c) == kQueued) {
      SlotOf(*c) = 0;  // any value but kQueued: a component queued twice joins once
      joining.push_back(c);
    }
  adds_.clear();
  if (!joining.empty()) {
    SortInExecutionOrder(joining);
    // A batch that sorts wholly after the list is appended, which leaves the earlier indices
    // valid.
    if (items_.empty() || ExecutionOrder{}(items_.back(), joining.front())) {
      items_.insert(items_.end(), joining.begin(), joining.end());
    } else {
      std::vector<Component*> merged;
      merged.reserve(items_.size() + joining.size());
      std::merge(items_.begin(), items_.end(), joining.begin(), joining.end(), std::back_inserter(merged),
                 ExecutionOrder{});
      items_ = std::move(merged);
      renumberFrom = 0;
    }
  }
  for (size_t i = renumberFrom; i < items_.size(); ++i) SlotOf(*items_[i]) = static_cast<uint32_t>(i);
}

void TickList::Clear() {
  for (Component* c : items_)
    if (c) SlotOf(*c) = kOut;
  items_.clear();
  adds_.clear();
  holes_ = 0;
}

}  // namespace tg
