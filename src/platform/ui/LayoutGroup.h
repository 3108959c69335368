// LayoutGroup: the base of components that arrange the children of a UI
// rectangle (grids, arcs).
//
// A derived group implements the four layout steps. The UI system calls
// them when the group's rectangle changes size, when its children change
// (added, removed, shown, hidden, reordered), when one of its fields
// changes, and after it is enabled: first the horizontal input step of
// every group concerned (inner groups first), then their horizontal set
// step (outer groups first), then the same two for the vertical axis.
//
// The base offers what every group needs:
//   padding            inner margins in whole pixels
//   RectChildren()     the children that take part: active, with a
//                      RectTransform, not marked ignoreLayout by a
//                      LayoutElement; collected by the base horizontal input
//                      step, so a derived step calls it first
//   SetChildAlongAxis  places a child along x (axis 0) or y (axis 1) at a
//                      distance from the rectangle's top-left corner (y
//                      downward) with a size, anchoring it to that corner
//   tracker            the child properties this group drives
//
//   void CalculateLayoutInputHorizontal() override {
//     LayoutGroup::CalculateLayoutInputHorizontal();
//     for (size_t i = 0; i < RectChildren().size(); ++i)
//       SetChildAlongAxis(*RectChildren()[i], 0, padding.left + i * 110.0f, 100);
//   }
#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/DrivenRectTracker.h"
#include "platform/ui/RectOffset.h"

namespace tg {

class RectTransform;

class LayoutGroup : public Component {
  TG_COMPONENT(LayoutGroup)

 public:
  RectOffset padding;

  virtual void CalculateLayoutInputHorizontal();
  virtual void CalculateLayoutInputVertical() = 0;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;

  // The rectangle of the group's own entity.
  RectTransform& Rect() const;
  // Valid from the horizontal input step until the end of the pass.
  const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }

  // Asks for a layout pass at the next refresh.
  void SetDirty() { dirty_ = true; }
  // For the UI system: whether a pass is due, and that one was made.
  bool NeedsLayout() const;
  void MarkLaidOut();

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

  DrivenRectTracker tracker;

 private:
  struct ChildState {
    ObjectId id;
    bool active;
    bool ignored;
    bool operator==(const ChildState&) const = default;
  };
  std::vector<ChildState> ChildStates() const;
  std::string FieldSnapshot() const;

  std::vector<RectTransform*> rectChildren_;
  bool dirty_ = true;
  Vec2 laidOutSize_{-1};
  std::vector<ChildState> laidOutChildren_;
  std::string laidOutFields_;
};

}  // namespace tg
