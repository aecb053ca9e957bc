/*
 * Each method switches the two images as a pair, skipping an empty reference, so one image can be
 * wired alone.
 */
#include "game/framework/ui/ButtonHighlight.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"

using namespace engine;

void ButtonHighlight::HighlightButton() {
  if (auto* o = highlightedImage.Get()) o->SetActive(true);
  if (auto* o = normalImage.Get()) o->SetActive(false);
}

void ButtonHighlight::UnHighlightButton() {
  if (auto* o = highlightedImage.Get()) o->SetActive(false);
  if (auto* o = normalImage.Get()) o->SetActive(true);
}

void ButtonHighlightedSolution::OnPointerUp(PointerEventData& e) {
  // Hands the release to the Selectable as a pointer exit.
  if (auto* s = GetComponent<Selectable>()) s->OnPointerExit(e);
}
