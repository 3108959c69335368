// DrivenRectTracker: which properties of which child rectangles a layout
// group sets itself.
//
// A layout group registers every property it drives before it sets it and
// clears the tracker when it lets go (when disabled, or at the start of a
// pass that rebuilds the list). The state dump and the tests read it; data
// that sets a driven property is overwritten at the next layout pass.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"

namespace tg {

class Component;
class RectTransform;

enum class DrivenProperties : uint32_t {
  None = 0,
  AnchoredPositionX = 1u << 0,
  AnchoredPositionY = 1u << 1,
  AnchorMinX = 1u << 2,
  AnchorMinY = 1u << 3,
  AnchorMaxX = 1u << 4,
  AnchorMaxY = 1u << 5,
  SizeDeltaX = 1u << 6,
  SizeDeltaY = 1u << 7,
  PivotX = 1u << 8,
  PivotY = 1u << 9,
  AnchoredPosition = AnchoredPositionX | AnchoredPositionY,
  Anchors = AnchorMinX | AnchorMinY | AnchorMaxX | AnchorMaxY,
  SizeDelta = SizeDeltaX | SizeDeltaY,
  Pivot = PivotX | PivotY,
};

constexpr DrivenProperties operator|(DrivenProperties a, DrivenProperties b) {
  return static_cast<DrivenProperties>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasAll(DrivenProperties set, DrivenProperties wanted) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(wanted)) == static_cast<uint32_t>(wanted);
}

class DrivenRectTracker {
 public:
  void Add(const Component& driver, RectTransform& rect, DrivenProperties properties);
  void Clear() { entries_.clear(); }

  // Everything driven on `rect` (by any driver recorded here).
  DrivenProperties Driven(const RectTransform& rect) const;
  bool IsDriven(const RectTransform& rect, DrivenProperties properties) const {
    return HasAll(Driven(rect), properties);
  }
  size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    const Component* driver;
    Ref<RectTransform> rect;
    DrivenProperties properties;
  };
  std::vector<Entry> entries_;
};

}  // namespace tg
