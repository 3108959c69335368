/*
 * Reports the level cycle to the analytics and publisher services and tracks whether the publisher
 * is ready. Creation either finds the publisher ready or starts it and waits for its listener to
 * set `isReady`. The analytics service is started separately, by whichever tracking-permission
 * message arrives. Level events read the level number from GameManager, so its instance must exist
 * before one is sent.
 */
#include "flow/AnalyticsManager.h"

#include "flow/GameManager.h"
#include "platform/scene/Engine.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/PublisherService.h"
#include "platform/services/SocialService.h"

namespace tg {

void AnalyticsManager::Describe(TypeBuilder<AnalyticsManager>& t) {
  t.Name("AnalyticsManager")
      .ClassState("instance", &AnalyticsManager::instance)
      .State("isReady", &AnalyticsManager::isReady)
      .Message("InitCallback", &AnalyticsManager::InitCallback)
      .Message("OnTrackingNotDetermined", &AnalyticsManager::OnTrackingNotDetermined)
      .Message("OnTrackingRestricted", &AnalyticsManager::OnTrackingRestricted)
      .Message("OnTrackingDenied", &AnalyticsManager::OnTrackingDenied)
      .Message("OnTrackingAuthorized", &AnalyticsManager::OnTrackingAuthorized);
}

void AnalyticsManager::OnCreated() {
  instance = this;
  PublisherService& publisher = GetEngine().Service<PublisherService>();
  // A publisher that is already up, for example after a scene reload, needs neither a second
  // listener nor another Initialize.
  if (publisher.IsReady()) {
    isReady = true;
    return;
  }
  // The publisher outlives this scene; a listener that fires after a reload
  // finds its component gone and does nothing.
  Ref<AnalyticsManager> self(this);
  publisher.AddReadyListener([self] {
    if (AnalyticsManager* manager = self.Get()) manager->OnCorvaneReady();
  });
  // Comes after the listener is registered, so that readiness reported during this very call is
  // not missed.
  publisher.Initialize();
}

void AnalyticsManager::OnCorvaneReady() {
  GetEngine().LogInfo("Corvane Ready");
  isReady = true;
}

// Level 3 is sent to analytics as "level3" and to the publisher as the plain number 3. The score
// goes to analytics only, and only for "Complete" and "Failed"; an event name other than the three
// is dropped silently.
void AnalyticsManager::AnalyticsLevelEvent(const std::string& eventName, int score) {
  const int level = GameManager::instance->level;
  const std::string progression = "level" + std::to_string(level);
  Engine& engine = GetEngine();
  if (eventName == "Start") {
    engine.Service<AnalyticsService>().ProgressionEvent(ProgressionStatus::Start, progression);
    engine.Service<PublisherService>().LevelStarted(level);
  } else if (eventName == "Complete") {
    engine.Service<AnalyticsService>().ProgressionEvent(ProgressionStatus::Complete, progression, score);
    engine.Service<PublisherService>().LevelCompleted(level);
  } else if (eventName == "Failed") {
    engine.Service<AnalyticsService>().ProgressionEvent(ProgressionStatus::Fail, progression, score);
    engine.Service<PublisherService>().LevelFailed(level);
  }
}

void AnalyticsManager::InitCallback() {
  SocialService& social = GetEngine().Service<SocialService>();
  if (social.IsInitialized()) social.ActivateApp();
  else GetEngine().LogWarning("Failed to Initialize the social network service");
}

// Hiding the game stops scaled time with 0. Showing it sets 1 rather than the earlier scale, so
// slow motion does not survive the switch.
void AnalyticsManager::OnGameShown(bool isGameShown) { GetEngine().time.timeScale = isGameShown ? 1.0f : 0.0f; }

// The shared end of the four tracking messages; `isReady` does not depend on it, since that
// follows the publisher alone.
void AnalyticsManager::InitializeAnalytics() { GetEngine().Service<AnalyticsService>().Initialize(); }

void AnalyticsManager::OnTrackingNotDetermined() { InitializeAnalytics(); }
void AnalyticsManager::OnTrackingRestricted() { InitializeAnalytics(); }
void AnalyticsManager::OnTrackingDenied() { InitializeAnalytics(); }
void AnalyticsManager::OnTrackingAuthorized() { InitializeAnalytics(); }

}  // namespace tg
