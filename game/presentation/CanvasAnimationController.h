#pragma once
// Sits with the match canvas's animator and turns the animation events of its clips into the
// canvas manager's steps: the curtain has closed for a new point, the win has been shown, the
// opening curtain has closed, the champion screen is in.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
struct AnimationEvent;
}  // namespace engine
class CanvasManager;

class CanvasAnimationController : public engine::Component {
 public:
  static constexpr const char* kTransitionEnd = "OnTransitionEnd";
  static constexpr const char* kEndWin = "OnEndWin";
  static constexpr const char* kStartGameFlagTransitionEnd = "StartGameFlagTransitionEnd";
  static constexpr const char* kEndWinChampion = "OnEndWinChampion";

  engine::Ref<CanvasManager> canvasManager;  // the scene's instance when left unset

  void Awake() override;
  bool WantsUpdate() const override { return false; }

  void OnTransitionEnd();
  void OnEndWin();
  void StartGameFlagTransitionEnd();
  void OnEndWinChampion();

 private:
  CanvasManager* Manager() const;
  void OnAnimationEvent(const engine::AnimationEvent& e);
};
