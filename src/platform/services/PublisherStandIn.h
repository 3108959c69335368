// PublisherStandIn: the publisher service shipped with the game.
//
// It stands for an SDK that needs a moment to come up: after Initialize it
// becomes ready once `readyDelay` real seconds have passed (a delay of 0 or
// less means ready from creation, so Initialize is not even needed). The
// readiness listeners are called from Update, which the frame loop runs on
// the main thread before each frame (see InstallServiceStandIns); a listener
// added after the service became ready is called at the next Update. Every
// call is recorded (ServiceRecorder), the moment of readiness too.
#pragma once

#include <memory>

#include <functional>
#include <vector>

#include "platform/services/PublisherService.h"

namespace tg {

class ServiceRecorder;

class PublisherStandIn : public PublisherService {
 public:
  static constexpr float kDefaultReadyDelay = 0.5f;

  PublisherStandIn(std::shared_ptr<ServiceRecorder> recorder, float readyDelay = kDefaultReadyDelay);

  bool IsReady() const override;
  void AddReadyListener(std::function<void()> listener) override;
  void Initialize() override;
  void LevelStarted(int64_t level) override;
  void LevelCompleted(int64_t level) override;
  void LevelFailed(int64_t level) override;

  // Becomes ready when its time has come and calls the waiting listeners.
  void Update();

 private:
  void LevelNotice(const char* event, int64_t level);

  std::shared_ptr<ServiceRecorder> recorder_;
  float readyDelay_;
  bool ready_;
  bool initialized_ = false;
  double readyAt_ = 0;
  std::vector<std::function<void()>> waiting_;
};

}  // namespace tg
