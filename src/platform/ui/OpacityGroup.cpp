/*
 * Combines the opacity groups around an entity into one state. StateAt walks up to the root
 * collecting enabled groups, then folds them with Apply, starting from full opacity with both
 * switches on.
 */
#include "platform/ui/OpacityGroup.h"

#include <vector>

#include "platform/scene/Entity.h"

namespace tg {

void OpacityGroup::Describe(TypeBuilder<OpacityGroup>& t) {
  t.Name("OpacityGroup")
      .Field("alpha", &OpacityGroup::alpha)
      .Field("interactable", &OpacityGroup::interactable)
      .Field("blocksRaycasts", &OpacityGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &OpacityGroup::ignoreParentGroups);
}

UiGroupState OpacityGroup::Apply(const UiGroupState& above) const {
  float a = Clamp01(alpha);
  if (ignoreParentGroups) return {a, blocksRaycasts, interactable};
  return {above.alpha * a, above.blocksRaycasts && blocksRaycasts, above.interactable && interactable};
}

UiGroupState OpacityGroup::StateAt(const Entity& e) {
  std::vector<const OpacityGroup*> groups;
  for (const Entity* n = &e; n; n = n->Parent())
    for (const OpacityGroup* g : n->GetComponents<OpacityGroup>())
      if (g->Enabled()) groups.push_back(g);
  UiGroupState state;
  // Collected innermost first but applied outermost first, so `ignoreParentGroups` discards just
  // what lies above: alphas 0.5 and 0.5 give 0.25, or 0.5 if the inner group ignores its parents.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) state = (*it)->Apply(state);
  return state;
}

}  // namespace tg
