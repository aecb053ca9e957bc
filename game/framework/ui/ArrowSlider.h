#pragma once
// An arrow beside a scroll view: held down, it scrolls the view towards its side every frame.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class ScrollView;
}

class ArrowSlider : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler {
 public:
  engine::ScrollView* scrollRect = nullptr;
  float speed = 15;
  bool toRight = true;  // horizontal views
  bool up = true;       // vertical views

  void Update() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  bool scrolling() const { return held_ && inside_; }

 private:
  bool held_ = false, inside_ = false;
};
