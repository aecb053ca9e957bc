#pragma once
// The match scene's one reader of touches: presses start the drag shot, releases become swipes,
// short taps become court points. Its static events are how other components talk to it.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"

class InputManager : public engine::Component {
 public:
  static inline engine::Event<engine::Vector2, float> onSwipe;
  static inline engine::Event<engine::Vector3> onClick;
  static inline engine::Event<bool> setEnable;
  static inline engine::Delegate<bool()> forceInputEnd;
  static inline engine::Event<bool> onSetEnable;

  // Raises setEnable when someone listens.
  static void RaiseSetEnable(bool enabled) {
    if (setEnable.HasSubscribers()) setEnable.Invoke(enabled);
  }
  static bool RaiseForceInputEnd() { return forceInputEnd ? forceInputEnd() : false; }
};
