#pragma once
// The back key (Escape on desktop): opens the leave-game question and stops the game; from
// there the user quits the application or goes back to the pause panel.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UIView;
}
class PausePanel;

class LeaveGameListener : public engine::Component {
 public:
  engine::Ref<engine::UIView> _leaveGame;
  engine::Ref<PausePanel> _pausePanel;

  void Start() override;
  void Update() override;

  void OpenView();
  void OpenViewPaused();
  void Quit();
  void Resume();
};
