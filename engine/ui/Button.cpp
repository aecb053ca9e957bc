/*
 * Keeps a program-wide list of buttons, from which Live picks those of the current engine, and
 * sends pointer clicks and calls from code through one check before onClick runs.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {
// Made in the order they are attached: AddComponent attaches what it has just made.
std::vector<Button*>& AllButtons() {
  static std::vector<Button*> all;
  return all;
}
}  // namespace

Button::Button() : engine_(Engine::HasCurrent() ? &Engine::Current() : nullptr) { AllButtons().push_back(this); }

Button::~Button() {
  auto& all = AllButtons();
  // The constructor added this pointer, so find has a match; erasing end() would be undefined.
  all.erase(std::find(all.begin(), all.end(), this));
}

std::vector<Button*> Button::Live() {
  std::vector<Button*> out;
  if (!Engine::HasCurrent()) return out;
  const Engine* current = &Engine::Current();
  for (Button* b : AllButtons())
    if (b->engine_ == current && b->typeId() != 0 && !b->destroyed()) out.push_back(b);
  return out;
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  // Tested here rather than in OnPointerClick, so both ways in obey it.
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
