#pragma once
// Timed routines as C++20 coroutines. A component method returning Routine can wait:
//
//   engine::Routine Crane::Load() {
//     co_await engine::WaitSeconds(7);   // game seconds: stands still while paused
//     ReleaseShip();
//   }
//   ... StartRoutine(Load());
//
// StartRoutine runs the body at once up to its first co_await. The world resumes waiting
// routines once a frame, after delayed calls; a routine belongs to its component and ends,
// without resuming, when the object is destroyed or deactivated.
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

struct SceneLoad;

struct RoutineWait {
  enum class Kind { None, Seconds, RealSeconds, Frame, Load, Until } kind = Kind::None;
  double seconds = 0;
  std::shared_ptr<SceneLoad> load;
  std::function<bool()> until;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time (0 waits for the next frame).
inline detail::WaitAwaiter WaitSeconds(double seconds) { return {{RoutineWait::Kind::Seconds, seconds, {}, {}}}; }
// Waits real seconds, ignoring the time scale.
inline detail::WaitAwaiter WaitRealSeconds(double seconds) {
  return {{RoutineWait::Kind::RealSeconds, seconds, {}, {}}};
}
// Waits for the next frame.
inline detail::WaitAwaiter NextFrame() { return {{RoutineWait::Kind::Frame, 0, {}, {}}}; }
// Waits until a background scene load is done.
inline detail::WaitAwaiter WaitLoad(std::shared_ptr<SceneLoad> load) {
  return {{RoutineWait::Kind::Load, 0, std::move(load), {}}};
}
// Waits until the condition holds, checked once a frame.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {{RoutineWait::Kind::Until, 0, {}, std::move(condition)}};
}

}  // namespace engine
