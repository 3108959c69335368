/*
 * Tells whether a press may select the element, from its own switch, its active state and the
 * opacity groups around it.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/OpacityGroup.h"

namespace tg {

void Selectable::Describe(TypeBuilder<Selectable>& t) {
  t.Name("Selectable").Field("interactable", &Selectable::interactable);
}

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && OpacityGroup::StateAt(GetEntity()).interactable;
}

}  // namespace tg
