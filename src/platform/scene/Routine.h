// Timed routines as C++20 coroutines.
//
// A routine is a member function returning Routine that awaits waits:
//
//   Routine GameManager::LevelCompleteRoutine() {
//     player->ready = false;
//     co_await Wait::Seconds(1);     // scaled time; <= 0 resumes next frame
//     ...
//     co_await Wait::Frame();        // the next frame's routine phase
//     co_await Wait::EndOfFrame();   // after rendering, this frame
//   }
//   StartRoutine(LevelCompleteRoutine());
//
// The component that starts a routine owns it: it runs until it returns, is
// stopped (StopRoutine / StopAllRoutines), or its component or scene goes.
// Its first step runs inside StartRoutine. A Fault thrown inside a routine
// ends that routine with a log line. Routines resume in the scene's routine
// phase (after frame ticks) in the order they were started.
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/Coroutine.h"

namespace tg {

using RoutineId = uint64_t;

enum class WaitKind { None, Seconds, Frame, EndOfFrame };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    float seconds = 0;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  promise_type& Promise() { return handle_.promise(); }
  // Runs to the next wait (or the end). Rethrows what the step threw.
  // The step may move this Routine (the list holding it can grow), so only
  // the handle is used once it runs.
  void Resume() {
    Handle h = handle_;
    h.promise().wait = WaitKind::None;
    h.resume();
    if (auto e = std::exchange(h.promise().error, nullptr)) std::rethrow_exception(e);
  }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace Wait {

struct Awaiter {
  WaitKind kind;
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = kind;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

inline Awaiter Seconds(float s) { return {s > 0 ? WaitKind::Seconds : WaitKind::Frame, s}; }
inline Awaiter Frame() { return {WaitKind::Frame, 0}; }
inline Awaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0}; }

}  // namespace Wait

}  // namespace tg
