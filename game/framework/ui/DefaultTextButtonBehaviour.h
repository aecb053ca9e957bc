#pragma once
// Press feedback for text buttons: the children sink and shrink while pressed and grow while
// hovered, measured from their recorded rest scales and positions.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Selectable;
}

class DefaultTextButtonBehaviour : public engine::Component,
                                   public engine::IPointerDownHandler,
                                   public engine::IPointerUpHandler,
                                   public engine::IPointerEnterHandler,
                                   public engine::IPointerExitHandler {
 public:
  float moveFactor = 5;   // 5 means "not set": it becomes 0.1 when the button starts
  float scaleFactor = 5;
  int mode = 0;  // 0 record at once, 1 after delayTime seconds, 2 after `frames` end-of-frames
  float delayTime = 0.5f;
  int frames = 2;

  bool WantsUpdate() const override { return false; }
  void Start() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  bool recorded() const { return recorded_; }

 private:
  engine::Routine RecordLater();
  void Record();
  bool Interactable();
  void Scale(float add);
  void RestorePositions();
  struct Rest {
    engine::Ref<engine::SceneObject> object;
    engine::Vector3 scale, position;
  };
  std::vector<Rest> rest_;
  bool recorded_ = false, held_ = false;
};
