// TickList: the components that receive one per-frame hook (physics tick,
// frame tick or late frame tick), in execution order.
//
// The scene keeps one list per hook and puts a component only in the lists
// of the hooks its type overrides, so a pass calls no empty hooks. Leaving is
// O(1) (the slot is cleared); joining waits in a queue until the next pass,
// so a component that starts or is enabled during a pass first ticks in the
// next one. Components are ordered by their type's execution order, then by
// the order they entered the scene.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace tg {

// Lower type order first, then creation sequence.
struct ExecutionOrder {
  bool operator()(const Component* a, const Component* b) const {
    if (a->order_ != b->order_) return a->order_ < b->order_;
    return a->seq_ < b->seq_;
  }
};

// Tree walks meet components in creation order already; most batches need
// no sorting at all.
inline void SortInExecutionOrder(std::vector<Component*>& v) {
  if (!std::is_sorted(v.begin(), v.end(), ExecutionOrder{})) std::sort(v.begin(), v.end(), ExecutionOrder{});
}

class TickList {
 public:
  // `slot` tells which of the component's list positions this list uses.
  explicit TickList(int slot) : slot_(slot) {}
  TickList(const TickList&) = delete;
  TickList& operator=(const TickList&) = delete;

  void Add(Component& c);
  void Remove(Component& c);

  // Calls f on every component that was in the list when the pass began.
  template <class F>
  void ForEach(F&& f) {
    Merge();
    for (size_t i = 0, n = items_.size(); i < n; ++i)
      if (Component* c = items_[i]) f(*c);
  }

  void Clear();

  static constexpr uint32_t kOut = UINT32_MAX;         // not in the list
  static constexpr uint32_t kQueued = UINT32_MAX - 1;  // waiting to join

 private:
  void Merge();
  uint32_t& SlotOf(Component& c) const;

  int slot_;
  std::vector<Component*> items_;   // nullptr where a component left
  std::vector<Ref<Component>> adds_;
  size_t holes_ = 0;
};

}  // namespace tg
