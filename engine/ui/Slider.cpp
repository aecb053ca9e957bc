/*
 * Keeps one value inside a range and mirrors it onto the anchors of the fill and handle
 * rectangles. Presses and drags go through ValueFromPointer, which turns a screen point into a
 * fraction of the track. That fraction, like the values from the public setters, ends up in Set,
 * which limits it, updates the visuals and tells listeners.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Awake() {
  Selectable::Awake();
  UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
  if (max < min) std::swap(min, max);
  min_ = min;
  max_ = max;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  whole_ = whole;
  Set(value_, true);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::Set(float v, bool notify) {
  // Clamping cannot be relied on for NaN, so it becomes the minimum; either infinity does too.
  if (!std::isfinite(v)) v = min_;
  v = Clamp(v, min_, max_);
  if (whole_) v = std::round(v);
  // An unchanged value sends no event, but the visuals are still redone because the range may have
  // moved around it.
  if (v == value_) {
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  int axis = vertical ? 1 : 0;
  if (fillRect) {
    Vector2 amin(0, 0), amax(1, 1);
    if (reversed)
      amin[axis] = 1 - t;
    else
      amax[axis] = t;
    fillRect->SetAnchors(amin, amax);
  }
  if (handleRect) {
    Vector2 amin(0, 0), amax(1, 1);
    // Equal anchors on the axis pin the handle to a point: at t = 0.25 reversed, it sits at 0.75
    // and the fill spans 0.75 to 1.
    amin[axis] = amax[axis] = reversed ? 1 - t : t;
    handleRect->SetAnchors(amin, amax);
  }
}

void Slider::ValueFromPointer(Vector2 screen) {
  // The handle's parent (the handle area) is the track when there is one, else the fill's
  // parent, else the slider itself.
  RectTransform* track = handleRect ? handleRect->parentRect() : (fillRect ? fillRect->parentRect() : nullptr);
  if (!track) track = GetComponent<RectTransform>();
  if (!track) return;
  Vector2 local;
  if (!track->ScreenToLocal(screen, local)) return;
  Rect r = track->rect();
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  // With r.x = -100, a width of 200 and local.x = -50, t is 0.25. A track without size gives 0
  // instead of dividing by zero.
  float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
  t = Clamp01(t);
  SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) ValueFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) ValueFromPointer(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace engine
