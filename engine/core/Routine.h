#pragma once
// Routines: C++20 coroutines owned by a component, resumed by the engine once per frame.
//
//   engine::Routine WaitThenServe() { co_await engine::Wait::Seconds(0.5f); Serve(); }
//   StartRoutine(WaitThenServe());
//
// A routine runs at once up to its first wait. Waits never resume in the frame they began,
// except EndOfFrame. A routine stops when its owner is disabled or destroyed, or by its handle.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineThread;

namespace detail {
// Hands `next` to the running thread's scheduler, which resumes it once the current routine has
// suspended; false (and nothing done) outside the scheduler. Routines pass control this way
// rather than by symmetric transfer, which needs tail calls that not every browser has.
bool HandOff(std::coroutine_handle<> next) noexcept;
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      // The awaiting routine goes on next; outside the scheduler it is already on the stack.
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        if (auto c = h.promise().continuation) detail::HandOff(c);
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    std::coroutine_handle<> continuation;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  bool Valid() const { return static_cast<bool>(h_); }
  bool Done() const { return !h_ || h_.done(); }

  // Awaiting a routine runs it nested; the awaiting one continues when it ends.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  bool await_suspend(std::coroutine_handle<> parent) noexcept {
    h_.promise().continuation = parent;
    if (detail::HandOff(h_)) return true;
    // Outside the scheduler no wait suspends, so the nested routine runs to its end here.
    h_.resume();
    return false;
  }
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  Handle h_{};
};

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame, Until, FixedStep };

struct RoutineThread {
  uint64_t id = 0;
  Routine root;
  Ref<Component> owner;
  bool hasOwner = false;
  WaitKind wait = WaitKind::None;
  double target = 0;
  long long frame = 0;
  std::function<bool()> predicate;
  std::coroutine_handle<> resumePoint;
  std::coroutine_handle<> handOff;  // resumed by the scheduler as soon as the running one suspends
  bool running = false;
  bool stopped = false;
};

namespace detail {
RoutineThread* CurrentThread();
long long CurrentFrame();
double CurrentGameTime();
double CurrentRealTime();
void Suspend(RoutineThread* t, std::coroutine_handle<> h, WaitKind kind, double target);
}  // namespace detail

namespace Wait {

struct Seconds {
  float seconds;
  explicit Seconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return detail::CurrentThread() == nullptr; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::Suspend(detail::CurrentThread(), h, WaitKind::GameTime, detail::CurrentGameTime() + seconds);
  }
  void await_resume() const noexcept {}
};

struct RealSeconds {
  float seconds;
  explicit RealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return detail::CurrentThread() == nullptr; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::Suspend(detail::CurrentThread(), h, WaitKind::RealTime, detail::CurrentRealTime() + seconds);
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return detail::CurrentThread() == nullptr; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::Suspend(detail::CurrentThread(), h, WaitKind::NextFrame, 0);
  }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return detail::CurrentThread() == nullptr; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::Suspend(detail::CurrentThread(), h, WaitKind::EndOfFrame, 0);
  }
  void await_resume() const noexcept {}
};

// Resumes after the next fixed step.
struct FixedStep {
  bool await_ready() const noexcept { return detail::CurrentThread() == nullptr; }
  void await_suspend(std::coroutine_handle<> h) const {
    detail::Suspend(detail::CurrentThread(), h, WaitKind::FixedStep, 0);
  }
  void await_resume() const noexcept {}
};

// Checked once per frame in the routine phase; does not suspend if already true.
//
// The predicate may capture only what is trivially destroyed: pointers, references, `this`,
// plain values. g++ 12 destroys the temporaries of a co_await expression twice when the
// coroutine suspends in it, so a captured shared_ptr or string would be released twice. Keep
// such a value in a local of the routine and capture a pointer to it.
struct Until {
  std::function<bool()> predicate;
  template <class F>
  explicit Until(F&& f) : predicate(std::forward<F>(f)) {
    static_assert(std::is_trivially_destructible_v<std::decay_t<F>>,
                  "Wait::Until: capture pointers or references only (g++ 12 frees co_await temporaries twice)");
  }
  bool await_ready() const { return detail::CurrentThread() == nullptr || predicate(); }
  void await_suspend(std::coroutine_handle<> h) {
    RoutineThread* t = detail::CurrentThread();
    t->predicate = predicate;
    detail::Suspend(t, h, WaitKind::Until, 0);
  }
  void await_resume() const noexcept {}
};

// Waits while the predicate holds; the same capture rule as Until.
struct While : Until {
  template <class F>
  explicit While(F&& f) : Until([f] { return !f(); }) {}
};

}  // namespace Wait

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;

  RoutineHandle Start(Routine routine, Component* owner);
  void Stop(RoutineHandle handle);
  void StopAllOf(const Component* owner);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const;

  // Frame phases (called by the engine).
  void ResumeDue(long long frame, double gameTime, double realTime);
  void ResumeEndOfFrame();
  void ResumeAfterFixedStep();

 private:
  void Run(RoutineThread& t);
  void ResumeWaiting(WaitKind kind);
  void Collect();
  std::vector<std::unique_ptr<RoutineThread>> threads_;
  uint64_t nextId_ = 0;
};

}  // namespace engine
