/*
 * Simulates a service with a start-up delay, using the recorder's clock. Initialize sets a
 * deadline, and a later Update notices that it has passed, flips the ready flag and calls the
 * queued listeners. Nothing becomes ready between updates, so IsReady can still be false shortly
 * after the deadline.
 */
#include "platform/services/PublisherStandIn.h"

#include "platform/services/ServiceRecorder.h"

namespace tg {

PublisherStandIn::PublisherStandIn(std::shared_ptr<ServiceRecorder> recorder, float readyDelay)
    : recorder_(std::move(recorder)), readyDelay_(readyDelay), ready_(readyDelay <= 0) {}

bool PublisherStandIn::IsReady() const {
  recorder_->Record("publisher", "isReady", {{"ready", ready_}});
  return ready_;
}

void PublisherStandIn::AddReadyListener(std::function<void()> listener) {
  recorder_->Record("publisher", "addReadyListener");
  // An empty std::function would throw when called, so it is recorded but not queued.
  if (listener) waiting_.push_back(std::move(listener));
}

void PublisherStandIn::Initialize() {
  recorder_->Record("publisher", "initialize");
  // A repeated call keeps the first deadline: initialised at 2.0 with a delay of 0.5, it stays
  // 2.5.
  if (initialized_ || ready_) return;
  initialized_ = true;
  readyAt_ = recorder_->Now() + readyDelay_;
}

void PublisherStandIn::Update() {
  if (!ready_) {
    if (!initialized_ || recorder_->Now() < readyAt_) return;
    ready_ = true;
    recorder_->Record("publisher", "ready");
  }
  if (waiting_.empty()) return;
  // A listener may add another; that one waits for the next update.
  std::vector<std::function<void()>> due;
  // Emptying the queue first means each listener runs once, and additions cannot invalidate the
  // loop's iterators.
  due.swap(waiting_);
  for (auto& listener : due) listener();
}

void PublisherStandIn::LevelNotice(const char* event, int64_t level) {
  recorder_->Record("publisher", event, {{"level", level}});
}

void PublisherStandIn::LevelStarted(int64_t level) { LevelNotice("levelStarted", level); }
void PublisherStandIn::LevelCompleted(int64_t level) { LevelNotice("levelCompleted", level); }
void PublisherStandIn::LevelFailed(int64_t level) { LevelNotice("levelFailed", level); }

}  // namespace tg
