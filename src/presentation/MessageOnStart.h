// MessageOnStart: lets the data call an operation that no code path calls
// (GameManager's "StartTimer", "RenameLevels", "ResetPlayerData", a camera's
// "CreatePreset"): when started, after `delay` scaled seconds, it sends the
// named message `message` to `target` (its own entity when unset). A message
// nobody answers is logged, since the data asked for it by name.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"

namespace tg {

class MessageOnStart : public Component {
  TG_COMPONENT(MessageOnStart)

 public:
  Ref<Entity> target;
  std::string message;
  float delay = 0;

  void OnStarted() override;

 private:
  void Send();
};

}  // namespace tg
