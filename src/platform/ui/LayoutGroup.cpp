/*
 * Decides when a layout pass is due and gives derived groups the means to place children. The
 * horizontal input step collects the children that take part, derived steps can place them through
 * SetChildAlongAxis, and MarkLaidOut records the size, child states and field values that
 * NeedsLayout compares against later. Enabling joins the scene's UiSystem and disabling leaves it.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/scene/Engine.h"
#include "platform/scene/JsonDump.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace tg {

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& t) {
  t.Name("LayoutGroup").Field("padding", &LayoutGroup::padding);
}

namespace {
bool Ignored(const Entity& e) {
  const LayoutElement* le = e.GetComponent<LayoutElement>();
  return le && le->Enabled() && le->ignoreLayout;
}
}  // namespace

RectTransform& LayoutGroup::Rect() const { return RectTransform::Of(GetEntity()); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  for (Entity* child : GetEntity().Children()) {
    if (!child->ActiveSelf() || Ignored(*child)) continue;
    if (RectTransform* r = child->GetComponent<RectTransform>()) rectChildren_.push_back(r);
  }
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  if (axis != 0 && axis != 1) {
    GetEngine().LogError("LayoutGroup on \"" + GetEntity().Path() + "\": axis " + std::to_string(axis) +
                         " is neither 0 (x) nor 1 (y)");
    return;
  }
  tracker.Add(*this, child,
              DrivenProperties::Anchors |
                  (axis == 0 ? DrivenProperties::AnchoredPositionX | DrivenProperties::SizeDeltaX
                             : DrivenProperties::AnchoredPositionY | DrivenProperties::SizeDeltaY));
  // Top is the edge used for y, so `pos` grows downward although canvas y points up.
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

std::vector<LayoutGroup::ChildState> LayoutGroup::ChildStates() const {
  std::vector<ChildState> out;
  // Inactive and ignored children are listed too, in child order, so showing, hiding or reordering
  // one makes the lists differ.
  for (const Entity* child : GetEntity().Children())
    out.push_back({child->Id(), child->ActiveSelf(), Ignored(*child) || !child->GetComponent<RectTransform>()});
  return out;
}

// The fields as the state dump shows them: a change of any of them (the
// derived group's too) calls for a new pass.
std::string LayoutGroup::FieldSnapshot() const {
  // The cast yields the address of the complete object, so a derived group's fields can be read
  // from it.
  return DumpFields(Type(), dynamic_cast<const void*>(this)).dump();
}

bool LayoutGroup::NeedsLayout() const {
  // The field dump builds a string, so it comes last and runs only when the other tests found no
  // change.
  return dirty_ || Rect().Size() != laidOutSize_ || ChildStates() != laidOutChildren_ ||
         FieldSnapshot() != laidOutFields_;
}

void LayoutGroup::MarkLaidOut() {
  dirty_ = false;
  laidOutSize_ = Rect().Size();
  laidOutChildren_ = ChildStates();
  laidOutFields_ = FieldSnapshot();
}

void LayoutGroup::OnEnabled() {
  SetDirty();
  GetScene().System<UiSystem>().Add(*this);
}

void LayoutGroup::OnDisabled() {
  tracker.Clear();
  GetScene().System<UiSystem>().Remove(*this);
}

}  // namespace tg
