/*
 * Turns pointer events and interactability into one of four looks on the target graphic. Handlers
 * and setters record what changed, then call ApplyState, which asks currentState for the look and,
 * depending on the transition, changes the tint or swaps the sprite. Update repeats the check, so
 * a change in a canvas group shows without an event, and it advances a running fade. shown_ and
 * applied_ remember the last look, so repeated calls do no work.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  // Groups above may have changed unseen while this was inactive.
  allowedFor_ = {};
  ApplyState(true);
}

void Selectable::OnDisable() {
  pointerInside_ = pointerDown_ = false;
  ApplyState(true);
}

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  if (!value) pointerDown_ = false;
  ApplyState(false);
}

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  // Active, every group above is active too, and each change to one is counted.
  if (!isActiveAndEnabled() || !Engine::HasCurrent()) return CanvasGroup::AllowsInteraction(Object());
  // The groups are not walked again while these three counters stand still; a change in one of
  // them forces a new answer. OnEnable resets the key, whose ~0ull groups value makes the next
  // comparison miss.
  const AllowedFor now{CanvasGroup::interactionChanges(), Transform::parentChanges(), Engine::Current().componentsVersion()};
  if (now != allowedFor_) {
    allowed_ = CanvasGroup::AllowsInteraction(Object());
    allowedFor_ = now;
  }
  return allowed_;
}

SelectionState Selectable::currentState() const {
  // The order is the priority. A pressed widget stays Pressed when the pointer slides off it,
  // because OnPointerExit leaves pointerDown_ set.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::SetNormalSprite(std::shared_ptr<Sprite> s) {
  normalSprite_ = std::move(s);
  normalSpriteKnown_ = true;
  applied_ = false;
  ApplyState(true);
}

void Selectable::Update() {
  // Canvas groups above can change interactability at any time: follow them.
  if (currentState() != shown_ || !applied_) ApplyState(false);
  if (fadeLeft_ > 0 && targetGraphic) {
    float dt = Time::unscaledDeltaTime();
    fadeLeft_ = std::max(0.0f, fadeLeft_ - dt);
    // With a 0.1 s fade and 0.075 s left, t is 0.25; with nothing left it is 1, so the fade ends
    // on tintTo_.
    float t = colors.fadeDuration > 0 ? 1 - fadeLeft_ / colors.fadeDuration : 1;
    targetGraphic->SetTint(Color::Lerp(tintFrom_, tintTo_, t));
  }
}

void Selectable::ApplyState(bool instant) {
  SelectionState s = currentState();
  bool changed = s != shown_ || !applied_;
  shown_ = s;
  applied_ = true;
  if (!targetGraphic || !changed) return;
  if (transition == SelectableTransition::ColorTint) {
    const Color* c = &colors.normal;
    if (s == SelectionState::Highlighted) c = &colors.highlighted;
    if (s == SelectionState::Pressed) c = &colors.pressed;
    if (s == SelectionState::Disabled) c = &colors.disabled;
    // Starting from the graphic's present tint lets a fade cut short by another state carry on
    // without a jump.
    tintFrom_ = targetGraphic->tint();
    tintTo_ = *c;
    if (instant || colors.fadeDuration <= 0) {
      fadeLeft_ = 0;
      targetGraphic->SetTint(tintTo_);
    } else {
      fadeLeft_ = colors.fadeDuration;
    }
  } else if (transition == SelectableTransition::SpriteSwap) {
    auto* image = dynamic_cast<Image*>(targetGraphic);
    if (!image) return;
    // Taken once, before the first swap; reading it later could store a highlighted or pressed
    // sprite as the normal one.
    if (!normalSpriteKnown_) {
      normalSprite_ = image->sprite;
      normalSpriteKnown_ = true;
    }
    std::shared_ptr<Sprite> sp = normalSprite_;
    if (s == SelectionState::Highlighted && spriteState.highlighted) sp = spriteState.highlighted;
    if (s == SelectionState::Pressed && spriteState.pressed) sp = spriteState.pressed;
    if (s == SelectionState::Disabled && spriteState.disabled) sp = spriteState.disabled;
    image->sprite = sp;
  }
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyState(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyState(false);
}
void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pointerDown_ = true;
  ApplyState(false);
}
void Selectable::OnPointerUp(PointerEventData&) {
  // There is no interactable test here, unlike for the press, so a release clears the flag even if
  // the widget was disabled meanwhile.
  pointerDown_ = false;
  ApplyState(false);
}

}  // namespace engine
