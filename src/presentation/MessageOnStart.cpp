/*
 * Sends one message at start, either directly or through a delayed call that finds Send by its
 * registered name. A delay of zero or less sends within OnStarted.
 */
#include "presentation/MessageOnStart.h"

namespace tg {

void MessageOnStart::Describe(TypeBuilder<MessageOnStart>& t) {
  t.Name("MessageOnStart")
      .Field("target", &MessageOnStart::target)
      .Field("message", &MessageOnStart::message)
      .Field("delay", &MessageOnStart::delay)
      .Message("Send", &MessageOnStart::Send);
}

void MessageOnStart::OnStarted() {
  if (delay > 0) Invoke("Send", delay);
  else Send();
}

void MessageOnStart::Send() {
  Entity& to = target ? *target : GetEntity();
  to.SendMessage(message, {}, true);
}

}  // namespace tg
