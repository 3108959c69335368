// PublisherService: the outside publisher service as the game sees it.
//
// Play may begin only once the publisher reports ready: the analytics bridge
// asks IsReady when it is created and otherwise registers a readiness
// listener and initialises the service. Level starts, completions and
// failures are announced by level number. Listeners run on the main thread
// (an implementation that hears from another thread must hand the call over
// to the frame loop). The engine holds one under
// Engine::Service<PublisherService>(); the shipped stand-in is
// PublisherStandIn.h.
#pragma once

#include <cstdint>
#include <functional>

namespace tg {

class PublisherService {
 public:
  virtual ~PublisherService() = default;

  virtual bool IsReady() const = 0;
  // Called once, on the main thread, when the service becomes ready.
  virtual void AddReadyListener(std::function<void()> listener) = 0;
  virtual void Initialize() = 0;

  virtual void LevelStarted(int64_t level) = 0;
  virtual void LevelCompleted(int64_t level) = 0;
  virtual void LevelFailed(int64_t level) = 0;
};

}  // namespace tg
