#pragma once
// Routines: C++20 coroutines stepped by the engine's frame loop.
//
//   Routine Blink(bool show) {
//     co_await Wait(0.25f);      // scaled game time (frozen at time scale 0)
//     co_await WaitRealtime(1);  // unscaled time
//     co_await NextFrame();      // after the next frame's Update
//     co_await NextFixedStep();  // after the next physics step
//     co_await WaitUntil([&] { return ready; });
//     co_await OtherRoutine();   // runs a nested routine to its end
//   }
//
// A routine resumes at the earliest in the frame after the one in which it waited.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace wk {

using RoutineId = uint64_t;

enum class WaitKind { kNone, kNextFrame, kFixedStep, kScaledTime, kRealTime, kUntil, kChild };

struct WaitRequest {
  WaitRequest() = default;
  explicit WaitRequest(WaitKind k, double s = 0.0) : kind(k), seconds(s) {}

  WaitKind kind = WaitKind::kNone;
  double seconds = 0.0;           // relative, as requested
  double deadline = 0.0;          // absolute, filled in by the scheduler
  uint64_t frame = 0;             // frame (or fixed step) in which the wait began
  bool armed = false;             // deadline and frame filled in
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    WaitRequest wait;
    Handle parent;
    Handle child;
    bool done = false;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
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

  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine from another routine runs it as a nested routine.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    handle_.promise().parent = parent;
    parent.promise().child = handle_;
    parent.promise().wait = WaitRequest(WaitKind::kChild);
    return handle_;
  }
  void await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaitables. Each records what the routine waits for; the scheduler fills in deadlines.
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(request); }
  void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double seconds) { return {WaitRequest(WaitKind::kScaledTime, seconds)}; }
inline WaitAwaiter WaitRealtime(double seconds) { return {WaitRequest(WaitKind::kRealTime, seconds)}; }
inline WaitAwaiter NextFrame() { return {WaitRequest(WaitKind::kNextFrame)}; }
inline WaitAwaiter NextFixedStep() { return {WaitRequest(WaitKind::kFixedStep)}; }
inline WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  WaitRequest r(WaitKind::kUntil);
  r.predicate = std::move(predicate);
  return {std::move(r)};
}

}  // namespace wk
