// Timed routines as C++20 coroutines.
//
//   engine::Routine Spawner() { for (;;) { spawn(); co_await engine::WaitForSeconds{1}; } }
//   startRoutine("Spawner", Spawner());
//
// Starting a routine runs it up to its first wait inside the start call. The scheduler owns the
// coroutine frame from then on and destroys it when the routine ends, is stopped, or its
// object is deactivated or removed; a routine never resumes after that.
//   WaitForSeconds{t}          game time (stands still at time scale 0), counted from the time it
//                              is asked for; resumes on the first frame at or after the
//                              deadline, never in the same frame. Asked for inside a fixed step
//                              it counts from that step's time and resumes at the start of the
//                              first later step that reaches the deadline (so a pace of t holds
//                              at any frame rate)
//   WaitForSecondsRealtime{t}  real time, unaffected by the time scale
//   NextFrame{}                the next frame, after its per-frame handlers
//   NextFixedStep{}            the end of the next fixed step (after physics)
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

enum class WaitKind { None, GameTime, RealTime, Frame, FixedStep };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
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
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = request; }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitForSeconds {
  double seconds;
  detail::WaitAwaiter operator co_await() const { return {{WaitKind::GameTime, seconds}}; }
};
struct WaitForSecondsRealtime {
  double seconds;
  detail::WaitAwaiter operator co_await() const { return {{WaitKind::RealTime, seconds}}; }
};
struct NextFrame {
  detail::WaitAwaiter operator co_await() const { return {{WaitKind::Frame, 0}}; }
};
struct NextFixedStep {
  detail::WaitAwaiter operator co_await() const { return {{WaitKind::FixedStep, 0}}; }
};

}  // namespace engine
