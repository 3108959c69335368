// OpacityGroup: one alpha and one pair of switches for a whole subtree.
//
// `alpha` multiplies the opacity of every graphic of the entity and its
// descendants (nested groups multiply, unless one ignores its parents).
// `blocksRaycasts` false lets presses go through the subtree's graphics as
// if they were not there; `interactable` false makes the subtree's
// selectable elements unselectable. The loading cover fades with it, and
// inventory entries dim to half opacity when the vehicle cannot afford them.
#pragma once

#include "platform/scene/Component.h"

namespace tg {

// What the groups above an element add up to.
struct UiGroupState {
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;
};

class OpacityGroup : public Component {
  TG_COMPONENT(OpacityGroup)

 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The state below this group, given the state above it.
  UiGroupState Apply(const UiGroupState& above) const;

  // The state at an entity, from every enabled group on it and above it.
  static UiGroupState StateAt(const Entity& e);
};

}  // namespace tg
