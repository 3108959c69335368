// RadialLayout: a UI layout group that places every child (inactive ones
// too) on an arc of radius `fDistance` around the rectangle's centre: the
// first at `StartAngle` degrees (0 along +x, counter-clockwise), the next
// ones (`MaxAngle` - `MinAngle`) / (children - 1) degrees further each.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace tg {

class RadialLayout : public LayoutGroup {
  TG_COMPONENT(RadialLayout)

 public:
  float fDistance = 0;
  float MinAngle = 0;
  float MaxAngle = 0;
  float StartAngle = 0;

  void OnEnabled() override;
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override {}

 private:
  void CalculateRadial();
};

}  // namespace tg
