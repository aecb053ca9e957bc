#pragma once
// The animator component: runs a controller from data on the model under its object and raises
// the clips' animation events to the handlers registered for their names. It advances after
// Update (the AnimatorSystem's AfterUpdate hook) in game time, so it stops while the time scale
// is 0. Switching its object (or the component) off and on starts it again from the default
// state with default parameters.
//
//   animator->OnEvent("OnAttackHitBall", AnimationEventHandler::Bind<&Kicker::OnContact>(this), this);
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/AnimatorStateMachine.h"
#include "engine/anim/PoseBinding.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

namespace engine {

struct AnimationEvent {
  std::string name;
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
  std::string clip;   // the clip that raised it
  std::string state;  // the state playing that clip
  float time = 0;     // the event's time in the clip, seconds
};

using AnimationEventHandler = Delegate<void(const AnimationEvent&)>;

class Animator : public Component {
 public:
  // Loads a controller file ("animation/standin.json"); false and a logged error when it is
  // missing or malformed (the animator then stays still).
  bool LoadController(const std::string& relativePath);
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }
  // Finds the model's nodes again (after the model under the animator changed).
  void Rebind();

  bool HasParameter(const std::string& name) const { return parameters_.Has(name); }
  void SetFloat(const std::string& name, float v) { parameters_.SetFloat(name, v); }
  void SetInteger(const std::string& name, int v) { parameters_.SetInteger(name, v); }
  void SetBool(const std::string& name, bool v) { parameters_.SetBool(name, v); }
  void SetTrigger(const std::string& name) { parameters_.SetTrigger(name); }
  void ResetTrigger(const std::string& name) { parameters_.ResetTrigger(name); }
  float GetFloat(const std::string& name) const { return parameters_.GetFloat(name); }
  int GetInteger(const std::string& name) const { return parameters_.GetInteger(name); }
  bool GetBool(const std::string& name) const { return parameters_.GetBool(name); }

  // Jumps to a state now; a missing state logs a warning and changes nothing.
  void Play(const std::string& state, float normalizedTime = 0);
  void CrossFade(const std::string& state, float durationSeconds, float normalizedTime = 0);
  AnimatorStateInfo GetCurrentStateInfo() const { return machine_.CurrentInfo(); }
  AnimatorStateInfo GetNextStateInfo() const { return machine_.NextInfo(); }
  bool IsInTransition() const { return machine_.inTransition(); }

  float speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s > 0 ? s : 0; }
  // UI animators that must run while the game is paused advance in real time.
  bool useUnscaledTime = false;

  // Handlers run in registration order. One registered with an owner is skipped while the owner
  // is disabled and dropped once it is destroyed. Exceptions are logged; the others still run.
  void OnEvent(const std::string& eventName, AnimationEventHandler handler, Component* owner = nullptr);
  void RemoveEventHandler(const std::string& eventName, const AnimationEventHandler& handler);

  // The model's nodes that game code reads back (the skeleton ball the real ball follows). A
  // headless run draws nothing, so an animator given this list (an empty one when nothing is
  // read) poses only those nodes there; every other node keeps the pose it had. States, times,
  // transitions and events run as ever. Drawn runs pose every node.
  void SetReadNodes(std::vector<std::string> nodes) { binding_.SetReadNodes(std::move(nodes)); }

  // One step of `seconds`; the AnimatorSystem calls it every frame.
  void Advance(float seconds);
  // The pose for a node as of the last step, every node's also where only the read ones were
  // written (tests, tools).
  const NodeSample* PoseOf(const std::string& node) { return binding_.PoseOf(node); }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  struct Handler {
    AnimationEventHandler handler;
    Ref<Component> owner;
    bool hasOwner = false;
  };
  void Restart();
  void Dispatch(const std::vector<FiredEvent>& fired);

  std::shared_ptr<const AnimatorController> controller_;
  AnimatorParameters parameters_;
  AnimatorStateMachine machine_;
  PoseBinding binding_;
  float speed_ = 1;
  bool enabledBefore_ = false;
  std::map<std::string, std::vector<Handler>> handlers_;
  std::vector<FiredEvent> fired_;
  std::vector<ClipSample> destination_, source_;
};

}  // namespace engine
