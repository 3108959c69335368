// Tool: an installable item without behaviour of its own.
//
// The vehicle clones, places and messages it like any item; it answers only
// "Remove", the sale, by taking itself off the vehicle at once. From then on
// its slot counts as empty. It does not answer "Init" or "Upgrade", so the
// upgrade button over a tool does nothing.
#pragma once

#include "platform/scene/Component.h"

namespace tg {

class Tool : public Component {
  TG_COMPONENT(Tool)

 public:
  // The "Remove" message of the item menu's sell button.
  void Remove();
};

}  // namespace tg
