#pragma once
// Inside of a tween, shared by the handles, the tween system and sequences. Not for game code.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Tween.h"

namespace engine::detail {

struct TweenCore {
  virtual ~TweenCore() = default;

  float delay = 0, duration = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  TweenTime time = TweenTime::Game;
  Ref<Component> targetComponent;
  Ref<SceneObject> targetObject;
  const void* targetKey = nullptr;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete;

  float elapsed = 0;
  int loopsDone = 0;
  bool started = false, completed = false, killed = false, paused = false, inSequence = false;

  bool TargetGone() const;
  float LoopSpan() const { return loops < 0 ? std::numeric_limits<float>::infinity() : duration * loops; }
  float Span() const { return delay + LoopSpan(); }
  bool Finished() const { return completed || killed; }

  virtual void Begin() {}
  // Shows the state at progress p of one loop, before easing.
  virtual void Evaluate(float p) = 0;

  // Shows the state `t` seconds after the delay; false when a callback killed the tween.
  bool Goto(float t);
  // Advances by `dt`; true when the tween is over (completed or killed).
  bool Advance(float dt);
  void Finish();
  void Kill(bool complete);

 protected:
  bool Call(const std::function<void()>& fn);
};

struct Tweener : TweenCore {
  std::function<void()> capture;
  std::function<void(float)> apply;
  void Begin() override {
    if (capture) capture();
  }
  void Evaluate(float p) override {
    if (apply) apply(EaseValue(ease, p));
  }
};

struct SequenceCore : TweenCore {
  struct Item {
    float at = 0;
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
    bool fired = false;
  };
  std::vector<Item> items;
  float lastStart = 0;
  float lastTime = -1;
  SequenceCore() { ease = Ease::Linear; }
  void Evaluate(float p) override;
};

}  // namespace engine::detail
