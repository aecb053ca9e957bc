#pragma once
// A pressable button: onClick runs when a press and a release land on it while it is
// interactable.
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Engine;

class Button : public Selectable, public IPointerClickHandler {
 public:
  Button();
  ~Button() override;
  Event<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  // Clicks it from code, as a tap would (nothing happens when it is not interactable).
  void Press();

  // The current engine's buttons not destroyed, in the order they were attached: what a
  // search of every component for buttons finds, without the search.
  static std::vector<Button*> Live();

 private:
  Engine* engine_ = nullptr;
};

}  // namespace engine
