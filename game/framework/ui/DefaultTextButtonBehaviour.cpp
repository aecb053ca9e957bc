/*
 * Start records the children's scales and positions, at once or through RecordLater, and the
 * pointer handlers then set the children relative to that record. Until recorded_ is true the
 * handlers leave the children alone. held_ remembers a press, so that enter and exit can tell a
 * plain hover from a drag.
 */
#include "game/framework/ui/DefaultTextButtonBehaviour.h"

#include "engine/core/SceneObject.h"
#include "game/framework/ui/UIPositions.h"
#include "engine/ui/Selectable.h"

using namespace engine;

void DefaultTextButtonBehaviour::Start() {
  if (moveFactor == 5) moveFactor = 0.1f;
  if (scaleFactor == 5) scaleFactor = 0.1f;
  if (mode == 0)
    Record();
  else
    StartRoutine(RecordLater());
}

Routine DefaultTextButtonBehaviour::RecordLater() {
  if (mode == 1) {
    co_await Wait::Seconds(delayTime);
  } else {
    // Each pass waits for one more end of frame; with 0 frames the record is taken at once.
    for (int i = 0; i < frames; ++i) co_await Wait::EndOfFrame();
  }
  Record();
}

void DefaultTextButtonBehaviour::Record() {
  rest_.clear();
  // Children added later are not in the list and stay unaffected.
  for (Transform* c : transform().Children()) rest_.push_back({&c->Object(), c->localScale(), UIPosition(c->Object())});
  recorded_ = true;
}

bool DefaultTextButtonBehaviour::Interactable() {
  Selectable* s = GetComponent<Selectable>();
  return recorded_ && s && s->IsInteractable();
}

void DefaultTextButtonBehaviour::Scale(float add) {
  // Adds to the recorded scale, not the current one, so calls never accumulate: rest 1 with 0.1
  // gives 1.1, and 0 restores 1.
  for (Rest& r : rest_)
    if (SceneObject* o = r.object.Get()) o->transform().SetLocalScale(r.scale + Vector3(add));
}

void DefaultTextButtonBehaviour::RestorePositions() {
  for (Rest& r : rest_)
    if (SceneObject* o = r.object.Get()) SetUIPosition(*o, r.position);
}

void DefaultTextButtonBehaviour::OnPointerDown(PointerEventData&) {
  if (!Interactable()) return;
  held_ = true;
  for (Rest& r : rest_)
    if (SceneObject* o = r.object.Get()) SetUIPosition(*o, r.position - Vector3(0, moveFactor * 0.5f, 0));
  // With scaleFactor 0.1 this adds -0.025, so a child at scale 1 goes to 0.975.
  Scale(scaleFactor * -0.25f);
}

void DefaultTextButtonBehaviour::OnPointerUp(PointerEventData&) {
  held_ = false;
  // Does not ask Interactable, so positions also come back when the button was disabled during the
  // hold.
  if (recorded_) RestorePositions();
}

void DefaultTextButtonBehaviour::OnPointerEnter(PointerEventData&) {
  if (!Interactable()) return;
  Scale(held_ ? 0.0f : scaleFactor);
}

void DefaultTextButtonBehaviour::OnPointerExit(PointerEventData&) {
  if (!recorded_) return;
  if (held_) {
    Scale(scaleFactor);
    RestorePositions();
  } else {
    Scale(0);
  }
}
