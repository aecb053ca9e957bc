#pragma once
// Forwards pointer down and up to whoever the builder wires in.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/ui/PointerEvents.h"

class PointerHandler : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  bool WantsUpdate() const override { return false; }
  engine::Event<engine::PointerEventData&> onPointerDown, onPointerUp;
  void OnPointerDown(engine::PointerEventData& e) override { onPointerDown.Invoke(e); }
  void OnPointerUp(engine::PointerEventData& e) override { onPointerUp.Invoke(e); }
};
