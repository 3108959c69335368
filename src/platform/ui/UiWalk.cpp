/*
 * Walks a canvas depth-first, handing over each active entity before its children, with matrix and
 * opacity accumulated on the way down.
 */
#include "platform/ui/UiWalk.h"

#include "platform/scene/Entity.h"
#include "platform/ui/Canvas.h"

namespace tg {

namespace {

// The group state is passed by value, so one child's opacity groups do not affect its siblings.
void Visit(Entity& e, const Mat4& toCanvas, UiGroupState group, const std::function<void(const UiNode&)>& visit) {
  if (!e.ActiveSelf()) return;
  for (const OpacityGroup* g : e.GetComponents<OpacityGroup>())
    if (g->Enabled()) group = g->Apply(group);
  visit(UiNode{e, toCanvas, group});
  for (size_t i = 0; i < e.ChildCount(); ++i) {
    Entity& child = *e.Child(i);
    Visit(child, toCanvas * LocalMatrix(child), group, visit);
  }
}

}  // namespace

void WalkCanvas(const Canvas& canvas, const std::function<void(const UiNode&)>& visit) {
  Entity& root = canvas.GetEntity();
  if (!root.ActiveInHierarchy()) return;
  UiGroupState above;
  // Groups above a nested canvas count too.
  if (root.Parent()) above = OpacityGroup::StateAt(*root.Parent());
  Visit(root, Mat4(1), above, visit);
}

}  // namespace tg
