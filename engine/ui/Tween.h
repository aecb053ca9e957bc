#pragma once
// Tweens: a value animated over time with an easing curve, a delay, loops (restart or yoyo),
// callbacks and game or real time. A tween bound to a target (a component or a scene object)
// dies silently with it: once the target is destroyed, nothing of the tween is called again.
//
//   Tween::Scale(&icon->transform(), Vector3(0.3f), 0.5f).SetEase(Ease::OutQuart).OnComplete([] {...});
//   Sequence s = Sequence::Create(); s.Append(a).Join(b).AppendInterval(0.2f).AppendCallback(f);
//
// Tweens made before the AfterUpdate hook of a frame advance in that frame.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Ease.h"

namespace engine {

class Component;
class SceneObject;
class Transform;
class RectTransform;
class Graphic;
class CanvasGroup;

enum class LoopType { Restart, Yoyo };
enum class TweenTime { Game, Real };

namespace detail {
struct TweenCore;
}

class Tween {
 public:
  Tween() = default;

  // Pivot position in screen pixels.
  static Tween Move(RectTransform* rect, Vector2 screenTo, float duration);
  static Tween AnchorMove(RectTransform* rect, Vector2 anchoredTo, float duration);
  static Tween LocalMove(Transform* transform, Vector3 to, float duration);
  static Tween Scale(Transform* transform, Vector3 to, float duration);
  // Local rotation to Euler angles in degrees (the shortest way between the two).
  static Tween Rotate(Transform* transform, Vector3 eulerTo, float duration);
  static Tween ColorTo(Graphic* graphic, Color to, float duration);
  static Tween Fade(Graphic* graphic, float alphaTo, float duration);
  static Tween Fade(CanvasGroup* group, float alphaTo, float duration);
  // A plain value handed to `setter`; bind it to a target with SetTarget.
  static Tween Value(float from, float to, float duration, std::function<void(float)> setter);
  // Nothing but time: a delayed callback that can be killed with its target.
  static Tween Delay(float seconds, std::function<void()> then);

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 loops forever
  Tween& SetTime(TweenTime time);
  Tween& SetUnscaled(bool unscaled = true) { return SetTime(unscaled ? TweenTime::Real : TweenTime::Game); }
  Tween& SetTarget(Component* target);
  Tween& SetTarget(SceneObject* target);
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);  // after each loop
  Tween& OnComplete(std::function<void()> fn);      // once, after the last loop

  // Stops at once; with `complete` it first jumps to the end and runs OnComplete.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();
  bool IsActive() const;    // not finished and not killed
  bool IsComplete() const;  // ran to its end
  float duration() const;   // one loop, without the delay
  explicit operator bool() const { return static_cast<bool>(core_); }

  // Kills every tween bound to the target; returns how many.
  static int KillAll(const Component* target, bool complete = false);
  static int KillAll(const SceneObject* target, bool complete = false);
  static Tween FromCore(std::shared_ptr<detail::TweenCore> core);

 protected:
  friend class Sequence;
  friend class TweenSystem;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  std::shared_ptr<detail::TweenCore> core_;
};

// Tweens in a row or side by side, driven as one tween (killed, looped and eased as one).
class Sequence : public Tween {
 public:
  static Sequence Create();
  Sequence& Append(const Tween& t);
  Sequence& Join(const Tween& t);  // starts with the last appended one
  Sequence& Insert(float at, const Tween& t);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);

 private:
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
};

}  // namespace engine
