// RectTransform: the rectangle of a UI element inside its parent's.
//
// Every element of a canvas has one. The rectangle follows the usual anchor
// model: the anchors (fractions 0..1 of the parent's rectangle) mark a
// reference area in the parent; the element's size is that area plus
// `sizeDelta`, and its pivot (a fraction of its own rectangle) sits at the
// anchors' reference point plus `anchoredPosition`. Units are canvas pixels
// (the reference resolution, see Canvas), y up.
//
//   rect.SetAnchoredPosition({trackWidth * progress, 0});
//   float h = footer.Rect().Height();
//
// The entity's local position is the pivot's place in the parent's space, so
// world positions of UI elements are real points in front of the camera that
// 3D effects can fly to. The two stay in step both ways: changing the rect
// moves the entity at once, and moving the entity (a tween of its local
// position, SetPosition, a re-parent that keeps the world position) changes
// the anchored position; the local z and the rotation and scale are left to
// the entity. The UI system re-aligns every element once per frame so that a
// parent's change of size reaches its children.
//
// Screen queries (ScreenCorners, ScreenRect, ScreenCenter,
// ContainsScreenPoint) go through the canvas the element is drawn on and use
// screen pixels from the top-left corner, y down, as Input reports the
// pointer. They take the entities' rotation and scale into account.
#pragma once

#include <array>

#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

namespace tg {

class Canvas;

// The parent edges a child can be attached to by SetInsetAndSizeFromParentEdge.
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform : public Component {
  TG_COMPONENT(RectTransform)

 public:
  RectTransform() = default;
  RectTransform(const RectTransform& other);

  // The rect of an entity, added if it has none yet.
  static RectTransform& Of(Entity& e);

  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  // Where the pivot sits relative to the anchors' reference point.
  Vec2 AnchoredPosition() const;

  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetAnchoredPosition(Vec2 v);

  // The element's rectangle in its own units: position = -pivot * size.
  UiRect Rect() const;
  Vec2 Size() const;
  // The pivot in the world (the entity's position).
  Vec3 WorldPosition() const;

  // Places the element against one edge of its parent: anchored to that
  // edge, `inset` pixels away from it, `size` pixels long along that axis.
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

  // The canvas this element is drawn on (the outermost one up the tree,
  // itself included), or nullptr outside any canvas.
  Canvas* GetCanvas() const;

  // Screen corners top-left, top-right, bottom-right, bottom-left (as the
  // rectangle is drawn); all (0, 0) outside a canvas.
  std::array<Vec2, 4> ScreenCorners() const;
  // The box around the screen corners.
  UiRect ScreenRect() const;
  Vec2 ScreenCenter() const;
  bool ContainsScreenPoint(Vec2 screenPoint) const;

  // Moves the entity to where the rect says (taking over a move made on
  // the entity first). The UI system calls RealignTree every frame.
  void Realign();
  void RealignTree();

  void OnCreated() override;

 private:
  friend class Canvas;
  Vec2 ParentSize() const;
  Vec2 ReferencePoint(Vec2 parentSize, Vec2 parentPivot) const;
  Vec2 ReferencePoint() const;
  bool MovedFromOutside() const;
  // The reference point a move of the entity was made against.
  Vec2 MoveReference() const;
  void Realign(Vec2 parentSize, Vec2 parentPivot);
  void RealignTree(Vec2 parentSize, Vec2 parentPivot);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{0};
  Vec2 sizeDelta_{100, 100};
  Vec2 placedAt_{0};        // the entity's local x, y as last written here
  Vec2 placedReference_{0};  // the reference point it was written against
  ObjectId placedParent_;    // the parent it was written under
  bool placed_ = false;      // placedAt_ is known
  bool canvasRoot_ = false;  // the canvas places this entity itself
};

}  // namespace tg
