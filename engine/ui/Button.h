#pragma once
// A pressable button: onClick runs when a press and a release land on it while it is
// interactable.
#include "engine/core/Delegate.h"
#include "engine/core/Listed.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public Listed<Button> {
 public:
  Event<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  // Clicks it from code, as a tap would (nothing happens when it is not interactable).
  void Press();
};

}  // namespace engine
