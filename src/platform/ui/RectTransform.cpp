/*
 * Keeps an anchored rectangle and its entity's local x and y in step. Realign writes reference
 * point plus anchored position into the entity and remembers what it wrote, against which
 * reference and under which parent; a later mismatch means the entity was moved elsewhere, and
 * that move is converted back into an anchored position. Setters of anchors, size or pivot absorb
 * such a move first, then realign the subtree. Sizes are derived from the parents on demand, and
 * screen queries go through the root canvas.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/Entity.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGeometry.h"

namespace tg {

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Name("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_);
}

// A copy (a clone) starts where the original's entity was: if whoever
// cloned it places the new entity elsewhere, that move wins, as it would
// for a move made later.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.AnchoredPosition()),
      sizeDelta_(other.sizeDelta_) {
  // A source without an entity has no position to record; `placed_` then stays false and the first
  // Realign simply places the copy.
  if (const Entity* e = EntityOf(&other)) {
    placedAt_ = Vec2(e->LocalPosition());
    placedReference_ = other.ReferencePoint();
    placedParent_ = e->Parent() ? e->Parent()->Id() : ObjectId{};
    placed_ = true;
  }
}

RectTransform& RectTransform::Of(Entity& e) {
  if (RectTransform* r = e.GetComponent<RectTransform>()) return *r;
  return e.AddComponent<RectTransform>();
}

void RectTransform::OnCreated() {
  const Canvas* canvas = GetEntity().GetComponent<Canvas>();
  // A flag that is already set is kept; otherwise only a canvas that is not nested counts as a
  // root.
  canvasRoot_ = canvasRoot_ || (canvas && !canvas->IsNested());
  Realign();
}

Vec2 RectTransform::ParentSize() const {
  const Entity* parent = GetEntity().Parent();
  const RectTransform* p = parent ? parent->GetComponent<RectTransform>() : nullptr;
  return p ? p->Size() : Vec2(0);
}

// Walks up the parents on each call. With a parent 200 wide, anchors 0.25 and 0.75 and a
// `sizeDelta` of 10, the width is 200 * 0.5 + 10 = 110; with equal anchors it is `sizeDelta`
// alone.
Vec2 RectTransform::Size() const { return ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_; }

UiRect RectTransform::Rect() const {
  Vec2 size = Size();
  return {-pivot_ * size, size};
}

Vec3 RectTransform::WorldPosition() const { return GetEntity().Position(); }

Vec2 RectTransform::ReferencePoint(Vec2 parentSize, Vec2 parentPivot) const {
  Vec2 parentMin = -parentPivot * parentSize;
  // The pivot picks the point between the anchors. For a parent 200 wide with pivot 0.5, anchors
  // 0.25 and 0.75 and an own pivot of 0, that is -100 + 200 * 0.25 = -50.
  Vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parentMin + parentSize * anchor;
}

Vec2 RectTransform::ReferencePoint() const {
  const Entity* parent = GetEntity().Parent();
  const RectTransform* p = parent ? parent->GetComponent<RectTransform>() : nullptr;
  return p ? ReferencePoint(p->Size(), p->Pivot()) : ReferencePoint(Vec2(0), Vec2(0));
}

bool RectTransform::MovedFromOutside() const {
  // Exact comparison is intended: `placedAt_` holds the very value written to the entity, so any
  // difference is a move made by someone else.
  return placed_ && Vec2(GetEntity().LocalPosition()) != placedAt_;
}

// Under the same parent a move was made against the last reference point
// (a later change of the parent's size must not undo it); under a new
// parent (a re-parent) against the new one.
Vec2 RectTransform::MoveReference() const {
  const Entity* parent = GetEntity().Parent();
  ObjectId parentId = parent ? parent->Id() : ObjectId{};
  return parentId == placedParent_ ? placedReference_ : ReferencePoint();
}

Vec2 RectTransform::AnchoredPosition() const {
  if (canvasRoot_ || !MovedFromOutside()) return anchoredPosition_;
  return Vec2(GetEntity().LocalPosition()) - MoveReference();
}

void RectTransform::Realign(Vec2 parentSize, Vec2 parentPivot) {
  // The canvas positions its own root, so only this element is skipped; RealignTree still goes on
  // to the children.
  if (canvasRoot_) return;
  Entity& e = GetEntity();
  Vec3 local = e.LocalPosition();
  // Must run before the placed values below are overwritten, since MoveReference reads them. An
  // entity moved to x 25 against reference 0 gets anchored position 25; if the reference is now
  // 50, it ends at 75.
  if (MovedFromOutside()) anchoredPosition_ = Vec2(local) - MoveReference();
  Vec2 reference = ReferencePoint(parentSize, parentPivot);
  Vec2 placed = reference + anchoredPosition_;
  e.SetLocalPosition(Vec3(placed, local.z));
  placedAt_ = placed;
  placedReference_ = reference;
  placedParent_ = e.Parent() ? e.Parent()->Id() : ObjectId{};
  placed_ = true;
}

void RectTransform::Realign() {
  const Entity* parent = GetEntity().Parent();
  const RectTransform* p = parent ? parent->GetComponent<RectTransform>() : nullptr;
  if (p) Realign(p->Size(), p->Pivot());
  else Realign(Vec2(0), Vec2(0));
}

void RectTransform::RealignTree(Vec2 parentSize, Vec2 parentPivot) {
  Realign(parentSize, parentPivot);
  // Computed from the size passed down, which spares a walk up the parents for each element.
  Vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  Entity& e = GetEntity();
  // The descent stops at a child without a RectTransform, so rectangles below such a child are not
  // reached from here.
  for (size_t i = 0; i < e.ChildCount(); ++i)
    if (RectTransform* child = e.Child(i)->GetComponent<RectTransform>()) child->RealignTree(size, pivot_);
}

void RectTransform::RealignTree() {
  const Entity* parent = GetEntity().Parent();
  const RectTransform* p = parent ? parent->GetComponent<RectTransform>() : nullptr;
  if (p) RealignTree(p->Size(), p->Pivot());
  else RealignTree(Vec2(0), Vec2(0));
}

// Each setter first takes over a move made on the entity, then applies the
// change, so neither is lost; a change of size or pivot also moves children.
void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  // Read before the anchors change: after a re-parent the move is measured against a reference
  // point that depends on them.
  anchoredPosition_ = AnchoredPosition();
  placed_ = false;
  anchorMin_ = min;
  anchorMax_ = max;
  RealignTree();
}

void RectTransform::SetPivot(Vec2 v) {
  anchoredPosition_ = AnchoredPosition();
  placed_ = false;
  pivot_ = v;
  RealignTree();
}

void RectTransform::SetSizeDelta(Vec2 v) {
  anchoredPosition_ = AnchoredPosition();
  placed_ = false;
  sizeDelta_ = v;
  RealignTree();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  anchoredPosition_ = v;
  // Otherwise a pending move of the entity would make Realign replace `v`. The children need no
  // pass, as their placement depends on this element's size and pivot, not on its position.
  placed_ = false;
  Realign();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  const bool vertical = edge == RectEdge::Top || edge == RectEdge::Bottom;
  const int axis = vertical ? 1 : 0;
  const bool fromEnd = edge == RectEdge::Right || edge == RectEdge::Top;
  Vec2 amin = anchorMin_, amax = anchorMax_, delta = sizeDelta_, pos = AnchoredPosition();
  // Both anchors collapse onto the edge, so the length on this axis equals `size` whatever the
  // parent measures; the other axis keeps its values.
  amin[axis] = amax[axis] = fromEnd ? 1.0f : 0.0f;
  delta[axis] = size;
  // The pivot lies inward from the edge, hence negative from the right or top. With size 100 and
  // pivot 0.5, an inset of 20 from the top gives -20 - 50 = -70, and 10 from the left gives 10 +
  // 50 = 60.
  pos[axis] = fromEnd ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
  anchorMin_ = amin;
  anchorMax_ = amax;
  sizeDelta_ = delta;
  anchoredPosition_ = pos;
  placed_ = false;
  RealignTree();
}

Canvas* RectTransform::GetCanvas() const { return Canvas::RootOf(GetEntity()); }

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
  const Canvas* canvas = GetCanvas();
  if (!canvas) return {};
  return canvas->Projector().RectCorners(canvas->ToCanvas(GetEntity()), Rect());
}

UiRect RectTransform::ScreenRect() const {
  auto c = ScreenCorners();
  // Rotation or negative scale can put any corner at an extreme, so all four are compared instead
  // of trusting their order.
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo, hi - lo};
}

Vec2 RectTransform::ScreenCenter() const {
  const Canvas* canvas = GetCanvas();
  if (!canvas) return Vec2(0);
  // The middle of the rectangle, not the pivot, which may lie off centre.
  Vec3 centre(Rect().Center(), 0);
  return canvas->ToScreen(Vec3(canvas->ToCanvas(GetEntity()) * Vec4(centre, 1)));
}

bool RectTransform::ContainsScreenPoint(Vec2 p) const { return QuadContains(ScreenCorners(), p); }

}  // namespace tg
