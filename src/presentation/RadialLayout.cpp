#include "presentation/RadialLayout.h"

#include <cmath>

#include "platform/scene/Entity.h"
#include "platform/ui/RectTransform.h"

namespace tg {

void RadialLayout::Describe(TypeBuilder<RadialLayout>& t) {
  t.Name("RadialLayout")
      .Base<LayoutGroup>()
      .Field("fDistance", &RadialLayout::fDistance)
      .Field("MinAngle", &RadialLayout::MinAngle)
      .Field("MaxAngle", &RadialLayout::MaxAngle)
      .Field("StartAngle", &RadialLayout::StartAngle);
}

void RadialLayout::OnEnabled() {
  LayoutGroup::OnEnabled();
  CalculateRadial();
}

void RadialLayout::CalculateLayoutInputHorizontal() { CalculateRadial(); }

void RadialLayout::CalculateLayoutInputVertical() { CalculateRadial(); }

// With a single child the step (a division by zero) is never used.
void RadialLayout::CalculateRadial() {
  tracker.Clear();
  const Entity& node = GetEntity();
  const size_t count = node.ChildCount();
  if (count == 0) return;
  const float step = (MaxAngle - MinAngle) / static_cast<float>(count - 1);
  float angle = StartAngle;
  for (Entity* child : node.Children()) {
    RectTransform& rect = child->RequireComponent<RectTransform>();
    tracker.Add(*this, rect, DrivenProperties::Anchors | DrivenProperties::AnchoredPosition | DrivenProperties::Pivot);
    // Centre anchors and pivot first: changing them keeps the anchored
    // position, which would shift a position set before.
    rect.SetPivot(Vec2(0.5f));
    rect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    const float radians = glm::radians(angle);
    child->SetLocalPosition(Vec3(std::cos(radians) * fDistance, std::sin(radians) * fDistance, 0));
    angle += step;
  }
}

}  // namespace tg
