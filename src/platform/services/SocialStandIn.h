// SocialStandIn: the social-network service shipped with the game. It
// reports itself initialised (or not, to try the failure path) and records
// every call (ServiceRecorder).
#pragma once

#include <memory>

#include "platform/services/SocialService.h"

namespace tg {

class ServiceRecorder;

class SocialStandIn : public SocialService {
 public:
  SocialStandIn(std::shared_ptr<ServiceRecorder> recorder, bool initialized = true)
      : recorder_(std::move(recorder)), initialized_(initialized) {}

  bool IsInitialized() const override;
  void ActivateApp() override;

 private:
  std::shared_ptr<ServiceRecorder> recorder_;
  bool initialized_;
};

}  // namespace tg
