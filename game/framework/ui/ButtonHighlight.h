#pragma once
// Highlight looks swapped by objects, and the fix for the highlight a touch leaves behind.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

class ButtonHighlight : public engine::Component {
 public:
  bool WantsUpdate() const override { return false; }
  engine::Ref<engine::SceneObject> highlightedImage, normalImage;
  void HighlightButton();
  void UnHighlightButton();
};

class ButtonHighlightedSolution : public engine::Component, public engine::IPointerUpHandler {
 public:
  bool WantsUpdate() const override { return false; }
  void OnPointerUp(engine::PointerEventData& e) override;
};
