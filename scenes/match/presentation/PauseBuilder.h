#pragma once
// The pause screen of a match (or of the menu, in its variant): the pause button, the panel
// with its count, the leave-game question, the credits, and the focus handler.
namespace engine {
class Button;
class RectTransform;
class UIView;
}  // namespace engine
class LeaveGameListener;
class MinimizeHandler;
class PausePanel;

namespace netkick::scenes {

struct PresentationTuning;

struct PauseScreens {
  PausePanel* panel = nullptr;
  LeaveGameListener* leave = nullptr;
  MinimizeHandler* minimize = nullptr;  // null in the menu
  engine::Button* pauseButton = nullptr;
  engine::UIView* leaveView = nullptr;
  engine::UIView* creditsView = nullptr;
};

// The match's pause button goes under `pauseButtonParent` (it shows and hides with it); the
// menu variant has none.
PauseScreens BuildPauseScreens(const PresentationTuning& tuning, bool menu, engine::RectTransform* pauseButtonParent = nullptr);

}  // namespace netkick::scenes
