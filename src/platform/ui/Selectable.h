// Selectable: marks a UI element as something a press can select (buttons,
// inventory entries, upgrade cards).
//
// A press selects the selectable element it lands on: the topmost graphic
// under the pointer, or its nearest ancestor that is selectable (the icon
// and the label of a button select the button). An element that is not
// `interactable`, or lies in an opacity group that is not, cannot be
// selected. The game recognises buttons by the entity's name.
#pragma once

#include "platform/scene/Component.h"

namespace tg {

class Selectable : public Component {
  TG_COMPONENT(Selectable)

 public:
  bool interactable = true;

  // Interactable itself and inside interactable opacity groups.
  bool IsInteractable() const;
};

}  // namespace tg
