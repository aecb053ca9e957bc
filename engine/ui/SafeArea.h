#pragma once
// Fits its rectangle to the screen's safe area (clear of notches and rounded corners). Put it
// on a full-screen child of a canvas; it follows orientation and safe-area changes.
#include "engine/core/Component.h"
#include "engine/core/Screen.h"

namespace engine {

class SafeArea : public Component {
 public:
  void Start() override;
  void Update() override;
  // Applies the current safe area now.
  void Apply();

 private:
  Rect lastArea_;
  ScreenOrientation lastOrientation_ = ScreenOrientation::Portrait;
  int lastW_ = -1, lastH_ = -1;
};

}  // namespace engine
