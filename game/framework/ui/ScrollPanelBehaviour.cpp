/*
 * Moves a horizontal scroll view towards the stage whose zone holds the last recorded scroll
 * value. Awake lays out the stage positions; Update then either records the strip's position while
 * it is held or moving fast, or eases it to the stage. Opening the panel raises the easing share
 * for a moment, which makes the snap immediate.
 */
#include "game/framework/ui/ScrollPanelBehaviour.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

void ScrollPanelBehaviour::Awake() {
  positions_.clear();
  int n = std::max(stageCount, 1);
  // One stage sits at 0: spacing the stages by 1 / (n - 1) would divide by zero.
  for (int i = 0; i < n; ++i) positions_.push_back(n > 1 ? static_cast<float>(i) / (n - 1) : 0.0f);
  _currentLerpTime = _defaultLerpTime;
  if (closeButton) closeButton->onClick += Delegate<void()>::Bind<&ScrollPanelBehaviour::ClosePanel>(this);
}

void ScrollPanelBehaviour::OnDestroy() {
  if (closeButton) closeButton->onClick -= Delegate<void()>::Bind<&ScrollPanelBehaviour::ClosePanel>(this);
}

void ScrollPanelBehaviour::Update() {
  if (!scrollView) return;
  if (EventSystem::PrimaryPointerHeld() || std::abs(scrollView->velocity().x) > _minScrollVelocity) {
    scrollValue_ = scrollView->horizontalNormalizedPosition();
    return;
  }
  // Half the spacing is each stage's reach: five stages sit 0.25 apart, so a recorded 0.3 lies
  // between 0.125 and 0.375 and goes to 0.25.
  float half = positions_.size() > 1 ? (positions_[1] - positions_[0]) / 2 : 0.5f;
  for (float p : positions_) {
    if (scrollValue_ < p + half && scrollValue_ > p - half) {
      float v = scrollView->horizontalNormalizedPosition();
      scrollView->SetHorizontalNormalizedPosition(v + (p - v) * Clamp01(_currentLerpTime));
    }
  }
}

void ScrollPanelBehaviour::CheckLastLevelUnlocked() {
  if (_isOpen) return;
  _isOpen = true;
  StartRoutine(SnapHard());
}

Routine ScrollPanelBehaviour::SnapHard() {
  // With the default maximum of 1, the next snap covers the whole distance in one frame.
  _currentLerpTime = _maxLerpTime;
  co_await Wait::Seconds(0.1f);
  _currentLerpTime = _defaultLerpTime;
}
