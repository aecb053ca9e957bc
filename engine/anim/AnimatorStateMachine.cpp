/*
 * Plays one state or a cross-fade between two, collecting animation events on the way. The
 * destination playback is the state being played or faded in, and the source playback matters only
 * during a fade. Advance cuts a frame at fade ends and exit points, so a long frame passes through
 * the same changes as several short ones, up to a step limit. Playback times are normalised, 1
 * being one full pass. After Advance, Mix tells the caller which clips to sample, and
 * TakeFreezeRequest whether the pose on screen must be kept as the fade's source.
 */
#include "engine/anim/AnimatorStateMachine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
// Larger than any step, so an exit that cannot be reached is never chosen.
constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr double kEpsilon = 1e-9;
constexpr int kMaxStepsPerAdvance = 32;  // guards against transition loops within one frame
}  // namespace

// Sorts the transitions into lists by how they are tested, keeping their declared order, which is
// their priority. The lists point into the controller's own vector, so the controller must stay
// alive and unchanged until the next Reset.
void AnimatorStateMachine::Reset(const AnimatorController* controller, AnimatorParameters* parameters) {
  c_ = controller;
  fromAny_.clear();
  onConditions_.assign(controller ? controller->states.size() : 0, {});
  atExit_.assign(onConditions_.size(), {});
  if (controller)
    for (const AnimatorTransitionDef& t : controller->transitions) {
      if (t.from == AnimatorController::kAnyState) fromAny_.push_back(&t);
      else if (t.from >= 0 && static_cast<size_t>(t.from) < onConditions_.size())
        (t.hasExitTime ? atExit_ : onConditions_)[static_cast<size_t>(t.from)].push_back(&t);
    }
  params_ = parameters;
  noneHeld_ = {};
  fading_ = sourceFrozen_ = freezeRequest_ = false;
  fadeElapsed_ = fadeDuration_ = 0;
  source_ = {};
  last_ = nullptr;
  dest_ = {controller ? controller->defaultState : -1, 0};
}

// The result refers to a shared buffer that the next call overwrites, so callers finish with it
// before asking again.
const std::vector<float>& AnimatorStateMachine::BlendWeights(int state) const {
  const BlendTree2D& tree = c_->states[state].blendTree;
  Vector2 at(params_->Float(tree.xParameter), tree.yParameter >= 0 ? params_->Float(tree.yParameter) : 0.0f);
  tree.Weights(at, weights_);
  return weights_;
}

// A blend tree's length is the weighted sum of its clips' lengths: weights 0.25 and 0.75 on clips
// of 1 and 2 seconds give 1.75 seconds.
double AnimatorStateMachine::StateLength(int state) const {
  const AnimatorStateDef& s = c_->states[state];
  if (s.clip >= 0) return c_->clips[s.clip]->length;
  const auto& w = BlendWeights(state);
  double length = 0;
  for (size_t i = 0; i < w.size(); ++i) length += w[i] * c_->clips[s.blendTree.children[i].clip]->length;
  return length;
}

double AnimatorStateMachine::StateRate(int state) const {
  const AnimatorStateDef& s = c_->states[state];
  double speed = s.speed * (s.speedParameter >= 0 ? params_->Float(s.speedParameter) : 1.0f);
  double length = StateLength(state);
  // Passes per second: speed 2 on a 0.5 second state gives 4. A negative speed parameter or a zero
  // length gives 0, so the state stands still and nothing divides by zero.
  return speed > 0 && length > 0 ? speed / length : 0.0;
}

void AnimatorStateMachine::Samples(const Playback& p, float weight, std::vector<ClipSample>& out) const {
  const AnimatorStateDef& s = c_->states[p.state];
  // At time 2.25 a looping state is at phase 0.25, while a non-looping one holds its end at 1. All
  // clips of a tree share the phase, so 0.25 means 0.25 seconds into a 1 second clip and 0.5 into
  // a 2 second one, which keeps their cycles aligned.
  double phase = s.loop ? p.time - std::floor(p.time) : std::clamp(p.time, 0.0, 1.0);
  auto add = [&](int clip, float w) {
    if (w > 0) out.push_back({clip, static_cast<float>(phase * c_->clips[clip]->length), w * weight});
  };
  if (s.clip >= 0) {
    add(s.clip, 1.0f);
    return;
  }
  const auto& w = BlendWeights(p.state);
  for (size_t i = 0; i < w.size(); ++i) add(s.blendTree.children[i].clip, w[i]);
}

// A blend tree raises the events of its heaviest clip only, so a walk blend does not step twice.
int AnimatorStateMachine::EventClip(int state) const {
  const AnimatorStateDef& s = c_->states[state];
  if (s.clip >= 0) return s.clip;
  const auto& w = BlendWeights(state);
  // Equal weights go to the child declared first.
  size_t best = static_cast<size_t>(std::max_element(w.begin(), w.end()) - w.begin());
  return s.blendTree.children[best].clip;
}

void AnimatorStateMachine::Run(Playback& p, double seconds, double order, bool closesExactly,
                               std::vector<FiredEvent>& events) const {
  double rate = StateRate(p.state);
  if (rate <= 0 || seconds <= 0) return;
  double from = p.time, to = p.time + seconds * rate;
  int clip = EventClip(p.state);
  std::vector<AnimationClip::EventHit> hits;
  c_->clips[clip]->CollectEvents(from, to, c_->states[p.state].loop, closesExactly, hits);
  // Turns the hit's normalised time into seconds within the frame. With order 0.1, from 0.5, a hit
  // at 0.75 and rate 2, the event is placed at 0.1 + 0.25 / 2 = 0.225.
  for (const auto& h : hits) events.push_back({clip, h.index, p.state, order + (h.at - from) / rate});
  p.time = to;
}

// Every condition must hold. An empty list holds, which lets a transition with only an exit time
// fire.
bool AnimatorStateMachine::Holds(const AnimatorTransitionDef& t) const {
  for (const TransitionCondition& cond : t.conditions) {
    const AnimatorParameterDef& def = c_->parameters[cond.parameter];
    float value = def.type == ParameterType::Float ? params_->Float(cond.parameter)
                                                   : static_cast<float>(params_->Int(cond.parameter));
    bool ok = false;
    switch (cond.mode) {
      case ConditionMode::If: ok = params_->Flag(cond.parameter); break;
      case ConditionMode::IfNot: ok = !params_->Flag(cond.parameter); break;
      case ConditionMode::Greater: ok = value > cond.threshold; break;
      case ConditionMode::Less: ok = value < cond.threshold; break;
      // The threshold is stored as a float, so it is rounded to the nearest integer before
      // comparing.
      case ConditionMode::Equals: ok = params_->Int(cond.parameter) == static_cast<int>(std::lround(cond.threshold)); break;
      case ConditionMode::NotEqual: ok = params_->Int(cond.parameter) != static_cast<int>(std::lround(cond.threshold)); break;
    }
    if (!ok) return false;
  }
  return true;
}

// Seconds until the exit point of `t` is reached from where the destination state stands.
// A looping state offers its exit point once per pass; a non-looping one at any time after it.
double AnimatorStateMachine::TimeToExit(const AnimatorTransitionDef& t) const {
  if (!t.hasExitTime || t.from != dest_.state || !Holds(t)) return kNever;
  double n = dest_.time;
  double target = t.exitTime;
  if (c_->states[dest_.state].loop) {
    // Moves the exit point to the next pass strictly ahead: at time 2.3 with exit 0.8, floor(1.5)
    // + 1 = 2 gives 2.8. Standing exactly on the point waits a whole pass, so it is not offered
    // twice.
    if (target <= n) target += std::floor(n - target) + 1.0;
  } else if (target <= n) {
    return 0;
  }
  double rate = StateRate(dest_.state);
  return rate > 0 ? (target - n) / rate : kNever;
}

void AnimatorStateMachine::Take(const AnimatorTransitionDef& t) {
  // Uses up every trigger the transition tested, so one SetTrigger cannot fire a second
  // transition.
  for (const TransitionCondition& cond : t.conditions)
    if (c_->parameters[cond.parameter].type == ParameterType::Trigger) params_->ClearTrigger(cond.parameter);
  last_ = &t;
  Begin(t.to, t.duration, t.offset);
}

void AnimatorStateMachine::Begin(int state, float duration, float offset) {
  // Without a duration this is a cut; returning here also keeps Mix from dividing by a zero fade
  // time.
  if (duration <= 0) {
    fading_ = sourceFrozen_ = false;
    source_ = {};
    dest_ = {state, offset};
    return;
  }
  if (fading_) {
    // Interrupted mid-fade: the blend on screen is frozen and fades out as a still pose.
    sourceFrozen_ = true;
    freezeRequest_ = true;
    // A frozen source is neither run nor sampled; it is kept so that CurrentInfo can still name a
    // state.
    source_ = dest_;
  } else {
    sourceFrozen_ = false;
    source_ = dest_;
  }
  dest_ = {state, offset};
  fading_ = true;
  fadeElapsed_ = 0;
  fadeDuration_ = duration;
}

// Transitions that react to parameters at once: any-state ones always (they may interrupt a
// fade), the current state's own ones when no fade runs. True when one was taken.
bool AnimatorStateMachine::TryConditionTransitions() {
  // The last full search found nothing, and the tested values, the state and the fading flag are
  // all unchanged, so the answer would be the same.
  if (noneHeld_.valid && noneHeld_.version == params_->version() && noneHeld_.state == dest_.state && noneHeld_.fading == fading_)
    return false;
  for (const AnimatorTransitionDef* t : fromAny_) {
    // Without this, an any-state transition on a bool that stays true would restart its own target
    // again and again.
    if (t->to == dest_.state && !t->canTransitionToSelf) continue;
    if (Holds(*t)) {
      Take(*t);
      return true;
    }
  }
  if (!fading_ && dest_.state >= 0 && static_cast<size_t>(dest_.state) < onConditions_.size())
    for (const AnimatorTransitionDef* t : onConditions_[static_cast<size_t>(dest_.state)]) {
      if (Holds(*t)) {
        Take(*t);
        return true;
      }
    }
  noneHeld_ = {true, params_->version(), dest_.state, fading_};
  return false;
}

void AnimatorStateMachine::Advance(double seconds, std::vector<FiredEvent>& events) {
  if (!c_ || dest_.state < 0) return;
  size_t firstEvent = events.size();
  // Follows a chain of instant transitions before any time passes, stopping when a fade starts or
  // nothing holds.
  for (int guard = 0; guard < kMaxStepsPerAdvance && TryConditionTransitions() && !fading_; ++guard) {
  }
  double done = 0;
  for (int guard = 0; guard < kMaxStepsPerAdvance && seconds - done > kEpsilon; ++guard) {
    double step = seconds - done;
    const AnimatorTransitionDef* exit = nullptr;
    if (fading_) {
      // Stops at the fade's end: with 0.04 of a 0.1 second fade done, a 0.1 second frame runs 0.06
      // and then 0.04. Exit times are not looked at during a fade.
      step = std::min(step, fadeDuration_ - fadeElapsed_);
    } else {
      if (static_cast<size_t>(dest_.state) < atExit_.size())
        for (const AnimatorTransitionDef* t : atExit_[static_cast<size_t>(dest_.state)]) {
          double at = TimeToExit(*t);
          // The earliest exit within the step wins. A later entry must be strictly earlier to
          // replace one already chosen, so ties go to the first declared.
          if (at <= step && (!exit || at < step)) {
            step = at;
            exit = t;
          }
        }
    }
    // An instant exit leaves no fade in which this state could run on, so Run is told that its
    // playback closes at this point.
    bool instantExit = exit && exit->duration <= 0;
    Run(dest_, step, done, instantExit, events);
    if (fading_ && !sourceFrozen_) Run(source_, step, done, false, events);
    done += step;
    if (fading_) {
      fadeElapsed_ += step;
      if (fadeElapsed_ >= fadeDuration_ - kEpsilon) {
        fading_ = sourceFrozen_ = false;
        source_ = {};
        // The state's own condition transitions were held back during the fade and get their turn
        // now, not a frame later.
        TryConditionTransitions();
      }
    } else if (exit) {
      Take(*exit);
      if (!fading_) TryConditionTransitions();
    }
  }
  // A fade appends the destination's events and then the source's, so they are merged by time
  // here. Entries the caller already had are left alone, and equal times keep their appended
  // order.
  std::stable_sort(events.begin() + static_cast<long>(firstEvent), events.end(),
                   [](const FiredEvent& a, const FiredEvent& b) { return a.order < b.order; });
}

void AnimatorStateMachine::Play(int state, float normalizedTime) {
  // FindState gives -1 for an unknown name, which changes nothing here.
  if (!c_ || state < 0) return;
  fading_ = sourceFrozen_ = false;
  source_ = {};
  dest_ = {state, normalizedTime};
}

void AnimatorStateMachine::CrossFade(int state, float duration, float normalizedTime) {
  if (!c_ || state < 0) return;
  // No transition definition led to this fade. Begin still applies its usual rules, so calling
  // this mid-fade freezes the blend and a duration of 0 cuts.
  last_ = nullptr;
  Begin(state, duration, normalizedTime);
}

AnimatorStateInfo AnimatorStateMachine::Info(const Playback& p) const {
  AnimatorStateInfo info;
  if (!c_ || p.state < 0) return info;
  const AnimatorStateDef& s = c_->states[p.state];
  info.name = s.name;
  info.state = p.state;
  // Whole passes are kept, so 2.25 means a quarter into the third pass of a looping state.
  info.normalizedTime = static_cast<float>(p.time);
  info.length = static_cast<float>(StateLength(p.state));
  info.speed = s.speed * (s.speedParameter >= 0 ? params_->Float(s.speedParameter) : 1.0f);
  info.loop = s.loop;
  return info;
}

// During a fade the state being left counts as current and the one coming in as next.
AnimatorStateInfo AnimatorStateMachine::CurrentInfo() const { return Info(fading_ ? source_ : dest_); }
AnimatorStateInfo AnimatorStateMachine::NextInfo() const { return fading_ ? Info(dest_) : AnimatorStateInfo{}; }

void AnimatorStateMachine::Mix(std::vector<ClipSample>& destination, std::vector<ClipSample>& source,
                               float& destinationWeight) const {
  destination.clear();
  source.clear();
  destinationWeight = 1;
  if (!c_ || dest_.state < 0) return;
  Samples(dest_, 1.0f, destination);
  if (!fading_) return;
  // With 0.03 of a 0.12 second fade done the destination weighs 0.25. A frozen source returns no
  // samples although the weight is below 1; the remainder belongs to the pose kept on the freeze
  // request.
  destinationWeight = static_cast<float>(std::clamp(fadeElapsed_ / fadeDuration_, 0.0, 1.0));
  if (!sourceFrozen_) Samples(source_, 1.0f, source);
}

// Reading clears the flag, so each request is acted on once. Several interruptions between two
// calls merge into one.
bool AnimatorStateMachine::TakeFreezeRequest() {
  bool r = freezeRequest_;
  freezeRequest_ = false;
  return r;
}

}  // namespace engine
