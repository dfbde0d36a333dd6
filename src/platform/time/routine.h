#pragma once
// Timed routines: C++20 coroutines that run alongside the frames.
//
//   Routine Behaviour::Blink() {
//     co_await WaitSeconds(0.5f);      // scaled seconds (stops while the time scale is 0)
//     co_await WaitRealSeconds(1.0f);  // real seconds
//     co_await NextFrame();
//     co_await OtherRoutine();         // runs another routine to its end first
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait. It belongs to the behaviour that started it:
// it ends when that behaviour's object is deactivated or destroyed, or when the behaviour stops
// all of its routines. Routines resume after the frame's Update calls (world.h).

#include "platform/time/coroutine.h"
#include <exception>
#include <memory>
#include <vector>

namespace cb {

class Component;
struct RoutineState;

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    coro::coroutine_handle<> continuation;
    /// Set while the awaiting routine runs this one up to its first wait: ending then, it lets
    /// the awaiting routine go on by itself.
    bool runningInline = false;

    Routine get_return_object() {
      return Routine{coro::coroutine_handle<promise_type>::from_promise(*this)};
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    // The hand-overs resume the other routine rather than return it: WebAssembly without tail
    // calls (needed by the browser build's stack switching) can't transfer symmetrically.
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
        // The awaiting routine may destroy this frame as it goes on: nothing here after it.
        if (auto c = h.promise().continuation; c && !h.promise().runningInline) c.resume();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  /// Awaiting a routine runs it within the awaiting one until it ends.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    /// Runs the child up to its first wait; false (the parent goes on) when it ended there.
    bool await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}
  };
  Awaiter operator co_await() && { return Awaiter{handle}; }

  /// Hands the coroutine frame over (to the scheduler).
  Handle Release() {
    Handle h = handle;
    handle = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : handle(h) {}
  Handle handle;
};

enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame };

/// One running routine, as the scheduler sees it.
struct RoutineState {
  Component* owner = nullptr;
  Routine::Handle root;
  coro::coroutine_handle<> resumePoint;
  WaitKind wait = WaitKind::None;
  double until = 0;
  long frame = 0;
  bool stopped = false;
  bool running = false;
};

namespace detail {
/// Registers the wait of the routine `h` belongs to; false (run on) when it has no scheduler.
bool SuspendRoutine(Routine::Handle h, WaitKind kind, double seconds);
}  // namespace detail

struct WaitSeconds {
  // Spelled out: older compilers take no parenthesised aggregate initialisation.
  explicit WaitSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h) {
    return detail::SuspendRoutine(h, WaitKind::ScaledSeconds, seconds);
  }
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  explicit WaitRealSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h) {
    return detail::SuspendRoutine(h, WaitKind::RealSeconds, seconds);
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h) { return detail::SuspendRoutine(h, WaitKind::NextFrame, 0); }
  void await_resume() const noexcept {}
};

/// Runs every routine of the world; owned by the World.
class RoutineScheduler {
 public:
  ~RoutineScheduler();
  /// Starts `routine` for `owner` and runs it up to its first wait.
  void Start(Component* owner, Routine routine);
  /// Ends every routine of `owner` (at once, or as soon as the running one waits).
  void StopAll(const Component* owner);
  /// Resumes every routine whose wait is over.
  void ResumeDue();
  std::size_t Count() const;

 private:
  void Resume(RoutineState& state);
  void Reap();
  std::vector<std::unique_ptr<RoutineState>> states;
  int busy = 0;  ///< Resumes in progress; the list is only compacted outside them.
};

}  // namespace cb
