#pragma once
// A horizontal strip of evenly spaced stages that snaps to the nearest one once the finger is
// off and the strip has slowed down.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class ScrollView;
}  // namespace engine

class ScrollPanelBehaviour : public engine::Component {
 public:
  engine::ScrollView* scrollView = nullptr;
  engine::Button* closeButton = nullptr;
  int stageCount = 1;
  float _minScrollVelocity = 200;
  float _maxLerpTime = 1;
  float _defaultLerpTime = 0.3f;
  float _currentLerpTime = 0.3f;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void ClosePanel() { _isOpen = false; }
  void CheckLastLevelUnlocked();

  const std::vector<float>& stagePositions() const { return positions_; }
  bool isOpen() const { return _isOpen; }
  float recordedValue() const { return scrollValue_; }

 private:
  engine::Routine SnapHard();
  bool _isOpen = false;
  std::vector<float> positions_;
  float scrollValue_ = 0;
};
