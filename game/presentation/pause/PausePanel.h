#pragma once
// The pause panel: pausing stops game time; resuming runs a short 3-2-1 count on real time
// before play goes on. In the menu variant it resumes at once and offers credits and quit
// instead of leaving the match.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class UIView;
}  // namespace engine
class CreditsRoll;
class InputManager;
class LeaveGameListener;

class PausePanel : public engine::Component {
 public:
  static constexpr int kCountdownStart = 3;
  // One number of the count, in real seconds: what a number lasted at 60 frames a second when
  // the count was measured in frames, now the same at any frame rate.
  static constexpr float kCountStepSeconds = 0.5f;

  bool breakLoop = false;
  bool panelQuitOpened = false;
  engine::Ref<engine::UIView> thisView;  // taken from the panel's object when it starts
  engine::Ref<engine::UIView> creditsView;
  int _countdownValue = kCountdownStart;
  engine::Ref<engine::Text> _countdownText;
  engine::Ref<engine::SceneObject> _pauseObjects;
  // The user's character's tap-to-move, taken away while paused (unset where there is none).
  engine::Delegate<void()> removeClickToMove, addClickToMove;
  engine::Ref<InputManager> _inputManager;
  bool menu = false;
  engine::Ref<engine::SceneObject> _leave, _quit, _credits, _pauseButton;
  engine::Ref<engine::SceneObject> flagMenu, leftArrow, rightArrow;
  engine::Ref<LeaveGameListener> leaveGameListener;
  bool duringLoop = false;
  bool paused = false;
  engine::Ref<CreditsRoll> timelineCredits;

  void Start() override;
  void OnEnable() override;
  bool WantsUpdate() const override { return false; }

  void Pause(bool pause);
  // The pause button: the panel opens and the game stops.
  void OpenPause();
  void CallUnpauseCountdown();
  void UnpauseAll();
  void FinishLoop();
  void DuringLoop();
  void Unbreak();
  void ActivePauseObjects();
  void DeactiveText();
  void CountdownReset();
  void OpenCredits();
  void CloseCredits();
  void Exit();

  std::string countdownText() const;

 private:
  engine::Routine ResumeCount();
  void SetCountText(const std::string& text);
};
