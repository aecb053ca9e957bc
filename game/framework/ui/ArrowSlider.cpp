/*
 * Turns pointer events into two flags, held and inside, and scrolls a view each frame while both
 * are set. Sliding off the arrow pauses the scrolling, and sliding back on resumes it if the
 * pointer is still down.
 */
#include "game/framework/ui/ArrowSlider.h"

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

void ArrowSlider::Update() {
  // Ends the hold even when no pointer-up event reached this object.
  if (held_ && !EventSystem::PrimaryPointerHeld()) held_ = false;
  if (!scrolling() || !scrollRect || !scrollRect->content) return;
  bool horizontal = scrollRect->horizontal;
  Vector2 size = scrollRect->content->rect().size();
  float contentSize = horizontal ? size.x : size.y;
  if (contentSize <= 0) return;
  // Scroll positions run from 0 to 1, so the distance is divided by the content size: speed 15 at
  // 0.02 s over 3000 units gives a step of 0.1.
  float step = speed * Time::deltaTime() * 1000.0f / contentSize;
  if (horizontal) {
    float v = scrollRect->horizontalNormalizedPosition() + (toRight ? step : -step);
    scrollRect->SetHorizontalNormalizedPosition(Clamp01(v));
  } else {
    float v = scrollRect->verticalNormalizedPosition() + (up ? step : -step);
    scrollRect->SetVerticalNormalizedPosition(Clamp01(v));
  }
}

void ArrowSlider::OnPointerDown(PointerEventData&) {
  held_ = true;
  // A press counts as inside by itself, so scrolling does not depend on an earlier enter event.
  inside_ = true;
}
void ArrowSlider::OnPointerUp(PointerEventData&) { held_ = false; }
void ArrowSlider::OnPointerEnter(PointerEventData&) { inside_ = true; }
void ArrowSlider::OnPointerExit(PointerEventData&) { inside_ = false; }
