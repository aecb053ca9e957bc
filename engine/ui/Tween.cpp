/*
 * Turns elapsed time into loop progress and hands it to Evaluate. Advance adds frame time and
 * calls Goto, which starts the tween on first use, shows the state and raises the step and update
 * callbacks; Finish then raises onComplete. A sequence is itself a tween, whose Evaluate places
 * its children on its own eased clock through the same Goto. The factories register each core with
 * TweenSystem, so a handle may be dropped while its tween runs.
 */
#include "engine/ui/Tween.h"

#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TweenCore.h"
#include "engine/ui/TweenSystem.h"

namespace engine {
namespace detail {

// Without a key the tween is unbound and has no target to lose. SetTarget fills one handle and
// clears the other; generation 0 means the component handle is unset.
bool TweenCore::TargetGone() const {
  if (!targetKey) return false;
  if (targetComponent.Id().generation != 0) {
    Component* c = targetComponent.Get();
    return !c || c->destroyed();
  }
  SceneObject* o = targetObject.Get();
  return !o || o->destroyed();
}

// Checks after the call, since the callback may itself kill the tween or destroy the target.
bool TweenCore::Call(const std::function<void()>& fn) {
  if (fn) fn();
  return !killed && !TargetGone();
}

// Splits a time into a loop index and the progress within it. With duration 2, 3 loops and t = 5,
// two loops are done, loop is 2 and p is (5 - 4) / 2 = 0.5. At t = 6 all 3 are done but loop stays
// 2, so p is 1 and no fourth round starts.
bool TweenCore::Goto(float t) {
  if (!started) {
    started = true;
    Begin();
    if (!Call(onStart)) return false;
  }
  int total = loops < 0 ? std::numeric_limits<int>::max() : loops;
  float p = 1;
  int loop = total - 1, done = total;
  if (duration > 0) {
    float whole = std::floor(t / duration);
    done = whole >= static_cast<float>(total) ? total : static_cast<int>(whole);
    loop = std::min(done, total - 1);
    p = std::min((t - static_cast<float>(loop) * duration) / duration, 1.0f);
  }
  // Odd loops run backwards: loop 1 at p = 0.25 shows 0.75, so two yoyo loops end at the start
  // value.
  if (loopType == LoopType::Yoyo && loop % 2 == 1) p = 1 - p;
  Evaluate(p);
  if (killed || TargetGone()) return false;
  while (loopsDone < done) {
    ++loopsDone;
    if (!Call(onStepComplete)) return false;
  }
  return Call(onUpdate);
}

bool TweenCore::Advance(float dt) {
  if (Finished()) return true;
  if (TargetGone()) {
    killed = true;
    return true;
  }
  if (paused) return false;
  elapsed += dt;
  if (elapsed < delay) return false;
  float t = elapsed - delay;
  // Overshoot is cut off: with delay 1 and duration 2, an elapsed 3.1 gives t = 2.1 but Goto gets
  // 2, so the end state is shown before onComplete runs.
  bool end = loops >= 0 && t >= LoopSpan();
  if (!Goto(end ? LoopSpan() : t)) {
    killed = true;
    return true;
  }
  if (end) Finish();
  return Finished();
}

void TweenCore::Finish() {
  if (completed) return;
  // Set before the callback, so a Kill made inside onComplete returns at once.
  completed = true;
  if (onComplete && !TargetGone()) onComplete();
}

void TweenCore::Kill(bool complete) {
  if (Finished()) return;
  // Completing also runs onStart if the tween never started. An endless tween has no end to jump
  // to and just stops.
  if (complete && !TargetGone() && loops >= 0) {
    if (Goto(LoopSpan())) Finish();
  }
  killed = true;
}

void SequenceCore::Evaluate(float p) {
  float now = EaseValue(ease, p) * duration;
  if (now < lastTime) {
    // A restarted loop plays its callbacks again.
    for (Item& it : items) it.fired = false;
  }
  lastTime = now;
  // Items are applied in the order they were added. A child past its end is still shown at its
  // end, so a later child writing the same value overrides it.
  for (Item& it : items) {
    if (killed || TargetGone()) return;
    if (it.callback) {
      if (!it.fired && now >= it.at) {
        it.fired = true;
        it.callback();
      }
      continue;
    }
    TweenCore& c = *it.tween;
    if (c.killed) continue;
    // For a child at 1 with delay 0.5, now = 2 gives local 0.5. A child whose turn hasn't come is
    // left alone, so it reads its start value only when it begins.
    float local = now - it.at - c.delay;
    if (local < 0 && !c.started) continue;
    if (c.TargetGone()) {
      c.killed = true;
      continue;
    }
    float span = c.LoopSpan();
    bool end = local >= span;
    if (!c.Goto(std::clamp(local, 0.0f, span))) {
      c.killed = true;
      continue;
    }
    if (end) c.Finish();
  }
}

}  // namespace detail

namespace {
template <class Setup>
Tween MakeTweener(float duration, Setup&& setup) {
  auto core = std::make_shared<detail::Tweener>();
  core->duration = std::max(0.0f, duration);
  setup(*core);
  TweenSystem::Get()->Add(core);
  return Tween::FromCore(core);
}
}  // namespace

Tween Tween::FromCore(std::shared_ptr<detail::TweenCore> core) { return Tween(std::move(core)); }

namespace {
// A tween from the value `get` reads when the tween starts to `to`, written through `set`.
template <class T, class Target, class Get, class Set>
Tween Lerp(Target* target, T to, float duration, Get get, Set set) {
  // Shared, because capture writes the start value and apply, a separate closure, reads it. From
  // 10 to 20, an eased 0.25 sets 12.5.
  auto from = std::make_shared<T>();
  return MakeTweener(duration, [&](detail::Tweener& t) {
           t.capture = [from, get] { *from = get(); };
           t.apply = [from, to, set](float e) { set(*from + (to - *from) * e); };
         })
      .SetTarget(target);
}
}  // namespace

Tween Tween::Move(RectTransform* rect, Vector2 to, float duration) {
  return Lerp(rect, to, duration, [rect] { return rect->position(); }, [rect](Vector2 v) { rect->SetPosition(v); });
}

Tween Tween::AnchorMove(RectTransform* rect, Vector2 to, float duration) {
  return Lerp(rect, to, duration, [rect] { return rect->anchoredPosition(); },
              [rect](Vector2 v) { rect->SetAnchoredPosition(v); });
}

Tween Tween::LocalMove(Transform* tr, Vector3 to, float duration) {
  return Lerp(&tr->Object(), to, duration, [tr] { return tr->localPosition(); },
              [tr](Vector3 v) { tr->SetLocalPosition(v); });
}

Tween Tween::Scale(Transform* tr, Vector3 to, float duration) {
  return Lerp(&tr->Object(), to, duration, [tr] { return tr->localScale(); }, [tr](Vector3 v) { tr->SetLocalScale(v); });
}

// Slerp takes the shorter arc: from no rotation, 270 degrees about one axis turns 90 the other
// way, and 360 doesn't turn at all.
Tween Tween::Rotate(Transform* tr, Vector3 eulerTo, float duration) {
  auto from = std::make_shared<Quaternion>();
  Quaternion to = EulerDegrees(eulerTo.x, eulerTo.y, eulerTo.z);
  return MakeTweener(duration, [&](detail::Tweener& t) {
           t.capture = [tr, from] { *from = tr->localRotation(); };
           t.apply = [tr, from, to](float e) { tr->SetLocalRotation(glm::slerp(*from, to, e)); };
         })
      .SetTarget(&tr->Object());
}

Tween Tween::ColorTo(Graphic* g, Color to, float duration) {
  Vector4 target = to.ToVec4();
  return Lerp(g, target, duration, [g] { return g->color().ToVec4(); },
              [g](Vector4 v) { g->SetColor(Color(v.x, v.y, v.z, v.w)); });
}

Tween Tween::Fade(Graphic* g, float to, float duration) {
  return Lerp(g, to, duration, [g] { return g->color().a; }, [g](float a) { g->SetAlpha(a); });
}

Tween Tween::Fade(CanvasGroup* group, float to, float duration) {
  return Lerp(group, to, duration, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); });
}

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> setter) {
  return MakeTweener(duration, [&](detail::Tweener& t) {
    t.apply = [from, to, setter = std::move(setter)](float e) {
      if (setter) setter(from + (to - from) * e);
    };
  });
}

// A tweener with nothing to apply. `then` takes the onComplete slot, so a later OnComplete on the
// result replaces it.
Tween Tween::Delay(float seconds, std::function<void()> then) {
  Tween t = MakeTweener(seconds, [](detail::Tweener&) {});
  t.SetEase(Ease::Linear).OnComplete(std::move(then));
  return t;
}

Tween& Tween::SetEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}
Tween& Tween::SetDelay(float s) {
  if (core_) core_->delay = std::max(0.0f, s);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    core_->loops = loops < 0 ? -1 : std::max(1, loops);
    core_->loopType = type;
  }
  return *this;
}
Tween& Tween::SetTime(TweenTime time) {
  if (core_) core_->time = time;
  return *this;
}
Tween& Tween::SetTarget(Component* target) {
  if (core_) {
    core_->targetComponent = target;
    core_->targetObject = nullptr;
    // KillAll compares this address, so a tween bound to a component isn't found through its scene
    // object.
    core_->targetKey = target;
  }
  return *this;
}
Tween& Tween::SetTarget(SceneObject* target) {
  if (core_) {
    core_->targetComponent = nullptr;
    core_->targetObject = target;
    core_->targetKey = target;
  }
  return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
  if (core_) core_->onStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (core_) core_->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (core_) core_->onStepComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (core_) core_->onComplete = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (core_) core_->Kill(complete);
}
void Tween::Pause() {
  if (core_) core_->paused = true;
}
void Tween::Play() {
  if (core_) core_->paused = false;
}
bool Tween::IsActive() const { return core_ && !core_->Finished() && !core_->TargetGone(); }
bool Tween::IsComplete() const { return core_ && core_->completed; }
float Tween::duration() const { return core_ ? core_->duration : 0.0f; }

int Tween::KillAll(const Component* target, bool complete) { return TweenSystem::Get()->KillTarget(target, complete); }
int Tween::KillAll(const SceneObject* target, bool complete) { return TweenSystem::Get()->KillTarget(target, complete); }

// ---------------------------------------------------------------- sequences

Sequence Sequence::Create() {
  auto core = std::make_shared<detail::SequenceCore>();
  // An empty sequence has no duration and completes on its first update, so fill it before then.
  TweenSystem::Get()->Add(core);
  return Sequence(core);
}

namespace {
detail::SequenceCore& AsSequence(const std::shared_ptr<detail::TweenCore>& core) {
  return static_cast<detail::SequenceCore&>(*core);
}
void Adopt(detail::SequenceCore& s, float at, const Tween& t, const std::shared_ptr<detail::TweenCore>& child) {
  child->inSequence = true;  // the sequence drives it from now on
  s.items.push_back({at, child, nullptr, false});
  // An endless child counts as one round, since its Span is infinite. Otherwise a child at 1 with
  // delay 0.5 and 2 loops of 2 ends at 1 + 4.5 = 5.5.
  float span = child->loops < 0 ? child->delay + child->duration : child->Span();
  s.duration = std::max(s.duration, at + span);
}
}  // namespace

Sequence& Sequence::Append(const Tween& t) {
  // A sequence added to itself would own and evaluate itself without end.
  if (!core_ || !t.core_ || t.core_ == core_) return *this;
  auto& s = AsSequence(core_);
  // Taken before Adopt raises duration: appended to a sequence 3 long, a tween starts at 3, and a
  // Join after it starts at 3 too.
  s.lastStart = s.duration;
  Adopt(s, s.duration, t, t.core_);
  return *this;
}

Sequence& Sequence::Join(const Tween& t) {
  if (!core_ || !t.core_ || t.core_ == core_) return *this;
  auto& s = AsSequence(core_);
  Adopt(s, s.lastStart, t, t.core_);
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& t) {
  if (!core_ || !t.core_ || t.core_ == core_) return *this;
  Adopt(AsSequence(core_), std::max(0.0f, at), t, t.core_);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // lastStart stays, so a Join after the interval still starts with the last appended tween.
  if (core_) core_->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (core_) AsSequence(core_).items.push_back({core_->duration, nullptr, std::move(fn), false});
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  if (core_) {
    auto& s = AsSequence(core_);
    s.items.push_back({std::max(0.0f, at), nullptr, std::move(fn), false});
    // Raised so that the sequence's clock runs long enough to reach a late callback.
    s.duration = std::max(s.duration, at);
  }
  return *this;
}

}  // namespace engine
