/*
 * Runs coroutines as cooperative threads. Start runs a routine to its first wait, where Suspend
 * stores in the RoutineThread what it waits for and which coroutine to resume. The Resume methods,
 * called at their phases of the frame, pick the threads whose wait is over and pass them to Run.
 * g_current names the thread being run; the waits and HandOff find it there. Stopping sets a flag,
 * and Collect frees the frames later.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"

namespace engine {
namespace detail {
namespace {
RoutineThread* g_current = nullptr;
}
RoutineThread* CurrentThread() { return g_current; }
long long CurrentFrame() { return Engine::HasCurrent() ? Time::frameCount() : 0; }
double CurrentGameTime() { return Engine::HasCurrent() ? Engine::Current().time().time : 0.0; }
double CurrentRealTime() { return Engine::HasCurrent() ? Engine::Current().time().unscaledTime : 0.0; }
// h is the coroutine that waits, so a wait inside nested routines resumes there and not at the
// root. The frame number holds back waits that are already due: Seconds(0) begun in frame 100
// resumes in frame 101 at the earliest.
void Suspend(RoutineThread* t, std::coroutine_handle<> h, WaitKind kind, double target) {
  t->wait = kind;
  t->target = target;
  t->frame = CurrentFrame();
  t->resumePoint = h;
}
void SetCurrent(RoutineThread* t) { g_current = t; }
bool HandOff(std::coroutine_handle<> next) noexcept {
  if (!g_current || !next) return false;
  g_current->handOff = next;
  return true;
}
}  // namespace detail

// Returning normally lets the coroutine reach its final suspend, so a routine awaiting the failed
// one goes on as if it had ended.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Console::Error(std::string("A routine stopped on an exception: ") + e.what());
  } catch (...) {
    Console::Error("A routine stopped on an unknown exception");
  }
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
  if (!routine.Valid() || routine.Done()) return {};
  auto t = std::make_unique<RoutineThread>();
  t->id = ++nextId_;
  // Tells a routine started without an owner from one whose owner is gone; the Ref is empty for
  // both.
  t->hasOwner = owner != nullptr;
  t->owner = owner;
  t->resumePoint = routine.h_;
  t->root = std::move(routine);
  RoutineThread* raw = t.get();
  threads_.push_back(std::move(t));
  RoutineHandle h{raw->id};
  Run(*raw);
  return h;
}

void RoutineScheduler::Run(RoutineThread& t) {
  if (t.stopped || t.running) return;
  // Kept because a running routine may start another, which nests Run.
  RoutineThread* prev = detail::CurrentThread();
  detail::SetCurrent(&t);
  t.running = true;
  t.wait = WaitKind::None;
  auto h = t.resumePoint;
  t.resumePoint = {};
  // A routine that starts a nested one, or ends into the one awaiting it, hands over here.
  while (h) {
    // If A awaits B, A's suspension leaves B here; when B ends, it leaves A. A plain wait leaves
    // nothing, which ends the loop.
    t.handOff = {};
    h.resume();
    h = t.handOff;
  }
  t.handOff = {};
  t.running = false;
  detail::SetCurrent(prev);
  if (t.root.Done()) t.stopped = true;
  if (t.stopped && t.wait == WaitKind::None) t.resumePoint = {};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& t : threads_)
    if (t->id == handle.id) t->stopped = true;
}

// Also stops routines whose owner has already been destroyed.
void RoutineScheduler::StopAllOf(const Component* owner) {
  for (auto& t : threads_)
    if (t->hasOwner && (t->owner.Get() == owner || !t->owner)) t->stopped = true;
}

void RoutineScheduler::StopAll() {
  for (auto& t : threads_) t->stopped = true;
  Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (auto& t : threads_)
    if (t->id == handle.id) return !t->stopped;
  return false;
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (auto& t : threads_)
    if (!t->stopped) ++n;
  return n;
}

void RoutineScheduler::Collect() {
  // Frames are destroyed only when no routine is on the stack, so a routine that stops
  // itself finishes its current step first.
  if (detail::CurrentThread() != nullptr) return;
  // Taken out of threads_ first, so the list is whole when those destructors reach it.
  std::vector<std::unique_ptr<RoutineThread>> dead;
  auto it = std::stable_partition(threads_.begin(), threads_.end(), [](auto& t) { return !t->stopped; });
  for (auto i = it; i != threads_.end(); ++i) dead.push_back(std::move(*i));
  threads_.erase(it, threads_.end());
  dead.clear();  // destroys coroutine frames; their destructors may start or stop routines
}

void RoutineScheduler::ResumeDue(long long frame, double gameTime, double realTime) {
  // Index loop: routines started while resuming are appended and wait for the next pass.
  size_t n = threads_.size();
  for (size_t i = 0; i < n && i < threads_.size(); ++i) {
    // The reference survives growth of threads_, as each thread is its own allocation.
    RoutineThread& t = *threads_[i];
    if (t.stopped || t.running) continue;
    if (t.hasOwner && !t.owner) {
      t.stopped = true;
      continue;
    }
    bool due = false;
    switch (t.wait) {
      case WaitKind::GameTime: due = frame > t.frame && gameTime >= t.target; break;
      case WaitKind::RealTime: due = frame > t.frame && realTime >= t.target; break;
      case WaitKind::NextFrame: due = frame > t.frame; break;
      case WaitKind::Until: due = frame > t.frame && t.predicate && t.predicate(); break;
      default: break;
    }
    if (due) Run(t);
  }
  Collect();
}

// One pass without a frame check: a routine that waits for the same kind again goes on at the next
// call, even within the same frame.
void RoutineScheduler::ResumeWaiting(WaitKind kind) {
  size_t n = threads_.size();
  for (size_t i = 0; i < n && i < threads_.size(); ++i) {
    RoutineThread& t = *threads_[i];
    if (t.stopped || t.running || t.wait != kind) continue;
    if (t.hasOwner && !t.owner) {
      t.stopped = true;
      continue;
    }
    Run(t);
  }
  Collect();
}

void RoutineScheduler::ResumeEndOfFrame() { ResumeWaiting(WaitKind::EndOfFrame); }
void RoutineScheduler::ResumeAfterFixedStep() { ResumeWaiting(WaitKind::FixedStep); }

}  // namespace engine
