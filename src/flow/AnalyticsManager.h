// AnalyticsManager: the bridge from the level cycle to the outside services
// (analytics, publisher, social network), reached through
// AnalyticsManager::instance.
//
// GameManager reports every level start, completion and failure through
// AnalyticsLevelEvent ("Start", "Complete", "Failed"); the level number sent
// is always GameManager's `level`. The UI starts a level only once `isReady`
// is true, i.e. once the publisher has reported ready — at creation when it
// already is, otherwise through the readiness listener registered then. The
// services are found in the engine (Engine::Service<...>), where the app
// installs the shipped stand-ins.
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace tg {

class AnalyticsManager : public Component {
  TG_COMPONENT(AnalyticsManager)

 public:
  inline static Ref<AnalyticsManager> instance;

  // The publisher has reported ready; never reset within a scene.
  bool isReady = false;

  void OnCreated() override;

  void AnalyticsLevelEvent(const std::string& eventName, int score);

  // One per outcome of the platform's tracking-permission prompt; each
  // initialises the analytics service.
  void OnTrackingNotDetermined();
  void OnTrackingRestricted();
  void OnTrackingDenied();
  void OnTrackingAuthorized();

 private:
  friend class AnalyticsManagerTest;

  void OnCorvaneReady();
  // Callbacks of the social service (nothing registers them yet).
  void InitCallback();
  void OnGameShown(bool isGameShown);

  void InitializeAnalytics();
};

}  // namespace tg
