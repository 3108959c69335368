// SocialService: the outside social-network service as the game sees it.
//
// The game only asks whether the service initialised and, if so, tells it
// that the app was activated. The engine holds one under
// Engine::Service<SocialService>(); the shipped stand-in is SocialStandIn.h.
#pragma once

namespace tg {

class SocialService {
 public:
  virtual ~SocialService() = default;

  virtual bool IsInitialized() const = 0;
  virtual void ActivateApp() = 0;
};

}  // namespace tg
