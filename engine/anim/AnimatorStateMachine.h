#pragma once
// Runs a controller's states and transitions over time: which state plays, how far it is, the
// cross-fade in progress, and which clip events a step of time passed over.
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorParameters.h"

namespace engine {

struct AnimatorStateInfo {
  std::string name;
  int state = -1;
  float normalizedTime = 0;  // counts passes: 2.5 is halfway through the third loop
  float length = 0;          // seconds of one pass at speed 1 (blend trees: the weighted length)
  float speed = 0;           // the state's speed times its speed parameter
  bool loop = false;
  bool valid() const { return state >= 0; }
  bool IsName(const std::string& n) const { return valid() && name == n; }
};

// One clip's contribution to the pose.
struct ClipSample {
  int clip = -1;
  float time = 0;  // seconds into the clip
  float weight = 1;
};

struct FiredEvent {
  int clip = -1;
  size_t event = 0;
  int state = -1;
  double order = 0;  // seconds into the step at which it happened
};

class AnimatorStateMachine {
 public:
  void Reset(const AnimatorController* controller, AnimatorParameters* parameters);

  // Moves time on by `seconds` (already scaled by the animator's speed), taking the
  // transitions whose conditions hold; appends the events passed over, in time order.
  void Advance(double seconds, std::vector<FiredEvent>& events);
  // Jumps to a state at once; a cross-fade from whatever shows now.
  void Play(int state, float normalizedTime);
  void CrossFade(int state, float duration, float normalizedTime);

  // While a cross-fade runs, the current state is the one being left (as game code expects).
  AnimatorStateInfo CurrentInfo() const;
  AnimatorStateInfo NextInfo() const;
  bool inTransition() const { return fading_; }

  // The pose's make-up: the destination's clips, the source's clips (empty when frozen), and the
  // destination's share of the cross-fade (1 when none runs).
  void Mix(std::vector<ClipSample>& destination, std::vector<ClipSample>& source, float& destinationWeight) const;
  bool sourceFrozen() const { return fading_ && sourceFrozen_; }
  // True once after an interrupting transition began: the pose shown until now must be frozen.
  bool TakeFreezeRequest();

  const AnimatorTransitionDef* lastTransition() const { return last_; }

 private:
  struct Playback {
    int state = -1;
    double time = 0;  // normalised, counting passes
  };
  double StateLength(int state) const;
  double StateRate(int state) const;  // normalised time per second
  void Samples(const Playback& p, float weight, std::vector<ClipSample>& out) const;
  int EventClip(int state) const;
  void Run(Playback& p, double seconds, double order, bool closesExactly, std::vector<FiredEvent>& events) const;
  bool Holds(const AnimatorTransitionDef& t) const;
  double TimeToExit(const AnimatorTransitionDef& t) const;
  bool TryConditionTransitions();
  void Take(const AnimatorTransitionDef& t);
  void Begin(int state, float duration, float offset);
  AnimatorStateInfo Info(const Playback& p) const;
  const std::vector<float>& BlendWeights(int state) const;

  const AnimatorController* c_ = nullptr;
  // The controller's transitions by where they start, each list in priority order: any-state
  // ones, then per state those taken on conditions and those taken at an exit time. Every
  // frame looks up the current state's.
  std::vector<const AnimatorTransitionDef*> fromAny_;
  std::vector<std::vector<const AnimatorTransitionDef*>> onConditions_, atExit_;
  AnimatorParameters* params_ = nullptr;  // triggers are consumed by the transitions that use them
  Playback dest_, source_;
  bool fading_ = false, sourceFrozen_ = false, freezeRequest_ = false;
  double fadeElapsed_ = 0, fadeDuration_ = 0;
  const AnimatorTransitionDef* last_ = nullptr;
  mutable std::vector<float> weights_;
  // Conditions read parameters alone: with the parameters, the state and the fade those of a
  // check that found none holding, a check now finds none either.
  struct NoneHeld {
    bool valid = false;
    unsigned long long version = 0;
    int state = -1;
    bool fading = false;
  } noneHeld_;
};

}  // namespace engine
