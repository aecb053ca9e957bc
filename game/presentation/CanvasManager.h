#pragma once
// The match canvas: the round transition between points, the scoreboard, the match-end
// animations and their buttons.
#include "engine/core/Component.h"
#include "game/framework/utilities/GeneralUtilities.h"

class CanvasManager : public engine::Component {
 public:
  static inline CanvasManager* instance = nullptr;

  // The round transition between points: waits 1 s, plays the curtain and runs the callback
  // when it ends, then raises OnRoundTransitionEnd.
  static void Transition(Tarnel::Utilities::GeneralUtilities::Action callback);
  void OnTransitionEnd();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine TransitionAfterDelay(Tarnel::Utilities::GeneralUtilities::Action callback);
  Tarnel::Utilities::GeneralUtilities::Action transitionListener;
};
