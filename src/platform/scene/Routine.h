#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/scene/PendingRequest.h"

namespace platform {

using RoutineId = std::uint64_t;

/// What a suspended routine waits for before the engine resumes it.
struct RoutineWait {
  enum class Kind { NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Until, Request, Child };
  Kind kind = Kind::NextFrame;
  float seconds = 0;
  std::function<bool()> condition;
  std::shared_ptr<const PendingRequest> request;
  std::coroutine_handle<> child;
};

/// A resumable routine: a C++20 coroutine that a component starts and the
/// engine resumes once per frame, or after its wait. Write one as a member
/// function returning Routine that uses co_await on the waits below.
/// It does not run until started (Component::StartRoutine).
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  /// Hands the coroutine over; the caller destroys it.
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a nested step: the caller goes on once it ends.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(Handle caller) {
    RoutineWait& wait = caller.promise().wait;
    wait = RoutineWait{};
    wait.kind = RoutineWait::Kind::Child;
    wait.child = Release();
  }
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// The shared shape of every wait: suspend and tell the engine what to wait for.
struct RoutineAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle caller) { caller.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

inline RoutineAwaiter Await(RoutineWait::Kind kind) {
  RoutineAwaiter awaiter;
  awaiter.wait.kind = kind;
  return awaiter;
}

/// Resumes on the next frame, after its per-frame hooks.
inline RoutineAwaiter NextFrame() {
  return Await(RoutineWait::Kind::NextFrame);
}
/// Resumes once that many seconds of scaled game time have passed.
inline RoutineAwaiter WaitSeconds(float seconds) {
  RoutineAwaiter awaiter = Await(RoutineWait::Kind::ScaledSeconds);
  awaiter.wait.seconds = seconds;
  return awaiter;
}
/// Resumes once that many seconds of real time have passed, whatever the time scale.
inline RoutineAwaiter WaitRealSeconds(float seconds) {
  RoutineAwaiter awaiter = Await(RoutineWait::Kind::RealSeconds);
  awaiter.wait.seconds = seconds;
  return awaiter;
}
/// Resumes at the end of this frame, after drawing.
inline RoutineAwaiter EndOfFrame() {
  return Await(RoutineWait::Kind::EndOfFrame);
}
/// Resumes on the first frame on which the condition holds, checked once per frame.
inline RoutineAwaiter WaitUntil(std::function<bool()> condition) {
  RoutineAwaiter awaiter = Await(RoutineWait::Kind::Until);
  awaiter.wait.condition = std::move(condition);
  return awaiter;
}
/// Resumes on the first frame on which the request is done.
inline RoutineAwaiter WaitFor(std::shared_ptr<const PendingRequest> request) {
  RoutineAwaiter awaiter = Await(RoutineWait::Kind::Request);
  awaiter.wait.request = std::move(request);
  return awaiter;
}

}  // namespace platform
