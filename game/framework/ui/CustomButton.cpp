/*
 * Drives a button's look from pointer events and from code. OnEnable starts Measure, which ends in
 * GetInformations, where the rest position, height and child colours are stored; PressEffect and
 * ReleaseEffect then work from those stored values. Pointer presses and releases are ignored until
 * that has happened. The pressed flag follows the pointer, while pressedEffect follows the look,
 * so the two can differ, as on a disabled button.
 */
#include "game/framework/ui/CustomButton.h"

#include "engine/core/Time.h"
#include "engine/ui/ColorHSV.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

using namespace engine;

namespace {
// Packs the handle into one map key, generation in the high 32 bits: generation 3 and index 7 give
// 12884901895. A reused index with a new generation gets a different key.
uint64_t InstanceId(const Graphic* g) {
  HandleId h = g->Handle();
  return (static_cast<uint64_t>(h.generation) << 32) | h.index;
}
}  // namespace

Selectable* CustomButton::Control() {
  // The lookup is repeated on later calls for as long as no Selectable is found.
  if (!button) button = GetComponent<Selectable>();
  return button;
}

bool CustomButton::ControlInteractable() {
  Selectable* s = Control();
  return s && s->IsInteractable();
}

void CustomButton::OnEnable() {
  timePressed = 0;
  pressed = over = false;
  // The rest pose is measured once; enabling the object again only clears the press state above.
  if (initizalized) return;
  if (shouldSpawnEventTrigger && !GetComponent<EventTrigger>()) Object().AddComponent<EventTrigger>();
  StartRoutine(Measure());
}

Routine CustomButton::Measure() {
  // The object can be enabled while a parent is inactive, so measuring waits for the whole
  // hierarchy, then for the end of a frame.
  co_await Wait::Until([this] { return Object().activeInHierarchy(); });
  co_await Wait::EndOfFrame();
  GetInformations();
}

std::vector<Graphic*> CustomButton::ChildGraphics(bool includeOwn) const {
  std::vector<Graphic*> out;
  for (Graphic* g : Object().GetComponentsInChildren<Graphic>(true))
    if (includeOwn || &g->Object() != &Object()) out.push_back(g);
  return out;
}

void CustomButton::GetInformations() {
  originalPosition = UILocalPosition(Object());
  if (RectTransform* rt = GetComponent<RectTransform>()) height = rt->rect().height;
  Selectable* s = Control();
  interactable = s && s->interactable();
  originalColors.clear();
  // The button's own graphic is left out, so press and release recolour only its descendants.
  for (Graphic* g : ChildGraphics(false)) originalColors[InstanceId(g)] = g->color();
  initizalized = true;
  // Runs last because both effects read the position, height and colours stored above. They are
  // virtual, so a subclass's version runs here too.
  if (interactable)
    ReleaseEffect();
  else
    PressEffect();
}

void CustomButton::Update() {
  // Clears only the flag; the look stays until ReleaseEffect runs.
  if (!EventSystem::PrimaryPointerHeld()) pressed = false;
}

void CustomButton::OnPointerDown(PointerEventData&) {
  // Only the primary button reaches here: the event system reads the left mouse button and touches.
  // Before the rest pose is measured there is nothing to sink from: a press then would move
  // the button to its parent's origin.
  if (!initizalized || !ControlInteractable()) return;
  pressed = true;
  PressEffect();
}

void CustomButton::OnPointerUp(PointerEventData&) {
  if (!initizalized || !ControlInteractable()) return;
  pressed = false;
  ReleaseEffect();
}

void CustomButton::OnPointerEnter(PointerEventData&) {
  if (ControlInteractable() && initizalized) over = true;
}

void CustomButton::OnPointerExit(PointerEventData&) {
  if (ControlInteractable()) over = false;
}

void CustomButton::PressEffect() {
  pressedEffect = true;
  timePressed = Time::time();
  for (Graphic* g : ChildGraphics(false)) {
    // A graphic added after measuring has no stored colour to return to, so it is not darkened.
    if (!originalColors.count(InstanceId(g))) continue;
    HSV hsv = RGBToHSV(g->color());
    // A cap, not a multiplier: with 0.5, saturation 0.2 stays and value 1 becomes 0.5, and
    // pressing twice darkens no further.
    hsv.s = std::min(hsv.s, darknessFactor);
    hsv.v = std::min(hsv.v, darknessFactor);
    g->SetColor(HSVToRGB(hsv, 1.0f));
  }
  if (shouldMoveDown) {
    Vector3 p = UILocalPosition(Object());
    // Y is taken from the rest position, so repeated presses do not add up: height 60 at rest y 10
    // gives 9.4.
    SetUILocalPosition(Object(), Vector3(p.x, originalPosition.y - height / 100.0f, 0));
  }
}

void CustomButton::ReleaseEffect() {
  timePressed = 0;
  pressedEffect = false;
  for (Graphic* g : ChildGraphics(false))
    if (auto it = originalColors.find(InstanceId(g)); it != originalColors.end()) g->SetColor(it->second);
  if (shouldMoveDown) SetUILocalPosition(Object(), originalPosition);
}

void CustomButton::Enable() {
  if (Selectable* s = Control()) s->SetInteractable(true);
  ReleaseEffect();
  interactable = true;
}

void CustomButton::Disable() {
  if (!pressedEffect) PressEffect();
  if (Selectable* s = Control()) s->SetInteractable(false);
  interactable = false;
}

void CustomButton::SetEnableState(bool enabled) {
  if (enabled)
    Enable();
  else
    Disable();
}

void CustomButton::DisableButton() {
  if (Selectable* s = Control()) s->SetInteractable(false);
}

void CustomButton::FadeEffect(bool fadeOut) {
  for (Graphic* g : ChildGraphics(true)) {
    HSV hsv = RGBToHSV(g->color());
    hsv.v = fadeOut ? std::min(darknessFactor, hsv.v) : 1.0f;
    g->SetColor(HSVToRGB(hsv, 1.0f));
  }
}

void CustomButton::ResetButtonPosition() {
  // Before measuring there is no rest position to return to, so the current one is noted instead.
  if (!initizalized)
    originalPosition = UILocalPosition(Object());
  else if (shouldMoveDown)
    SetUILocalPosition(Object(), originalPosition);
}
