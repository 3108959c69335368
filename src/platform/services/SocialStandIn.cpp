/*
 * Answers from a flag fixed at construction and records each call, so even asking whether the
 * service is initialised leaves an entry.
 */
#include "platform/services/SocialStandIn.h"

#include "platform/services/ServiceRecorder.h"

namespace tg {

bool SocialStandIn::IsInitialized() const {
  recorder_->Record("social", "isInitialized", {{"initialized", initialized_}});
  return initialized_;
}

void SocialStandIn::ActivateApp() { recorder_->Record("social", "activateApp"); }

}  // namespace tg
