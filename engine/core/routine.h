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
//
// A routine that only ever waits for the next fixed step may be written as its step alone, a
// member returning whether to go on, and started on the component it is a member of:
//   bool Aim();   // one step; false ends the routine
//   startRoutine("Aim", engine::Routine::eachFixedStep<&Turret::Aim>());
// It is started, stopped, named, ordered and ended exactly as the coroutine it stands for
// (the first step inside the start call, then one after every fixed step), but it has no
// coroutine frame: the scheduler calls the member straight, without a resume or a wait to
// arm, which matters for routines that run every step of a long match.
#pragma once

#include <cassert>
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class Component;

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
  // One step of a step routine, called with the component that started it.
  using Step = bool (*)(Component&);

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept
      : handle_(std::exchange(o.handle_, {})), step_(std::exchange(o.step_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
      step_ = std::exchange(o.step_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  // The routine whose every step is `Member` of the component that starts it (see above).
  template <auto Member>
  static Routine eachFixedStep();

  Handle release() { return std::exchange(handle_, {}); }
  Step releaseStep() { return std::exchange(step_, nullptr); }
  bool isStep() const { return step_ != nullptr; }
  explicit operator bool() const { return handle_ || step_; }

 private:
  template <class T>
  struct MemberOf;
  template <class C>
  struct MemberOf<bool (C::*)()> {
    using type = C;
  };

  Handle handle_;
  Step step_ = nullptr;
};

template <auto Member>
Routine Routine::eachFixedStep() {
  using T = typename MemberOf<decltype(Member)>::type;
  Routine r;
  r.step_ = [](Component& c) {
    assert(dynamic_cast<T*>(&c) && "a step routine runs on the component it is a member of");
    return (static_cast<T&>(c).*Member)();
  };
  return r;
}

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
