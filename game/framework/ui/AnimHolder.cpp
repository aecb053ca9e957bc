/*
 * Moves a switch knob along x, either over several frames or at once, and then sets the matching
 * background. AnimateHolder is a routine that advances one step per frame and calls onEnd after
 * the knob and background are final; SetState reaches the same end state directly. Positions are
 * local to the knob's parent.
 */
#include "game/framework/ui/AnimHolder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {
void Place(RectTransform* holder, float x) {
  Vector3 p = holder->localPosition();
  holder->SetLocalPosition(Vector3(x, p.y, 0));
}
// Only the background of the end reached shows, so a switch flipped twice never shows both.
void ShowBackground(bool on, SceneObject* bgOn, SceneObject* bgOff) {
  if (bgOn) bgOn->SetActive(on);
  if (bgOff) bgOff->SetActive(!on);
}
}  // namespace

Routine AnimHolder::AnimateHolder(bool toRight, RectTransform* holder, SceneObject* bgOn, SceneObject* bgOff,
                                  float maxPos, float minPos, std::function<void()> onEnd) {
  if (!holder) co_return;
  // The knob may be destroyed while the routine waits for a frame, so the reference is tested
  // after each wait. In that case the routine ends without touching the backgrounds or calling
  // onEnd.
  Ref<RectTransform> alive(holder);
  while (alive) {
    float x = holder->localPosition().x;
    float next = x + (toRight ? 1.0f : -1.0f) * kSpeed * Time::deltaTime();
    // Stops before overshooting and lets the placement after the loop land exactly on the end. At
    // 0.02 s a step is 16 units, so from 30 with an end at 40 the next value, 46, is dropped and
    // the knob is put at 40.
    if ((toRight && next > maxPos) || (!toRight && next < minPos)) break;
    Place(holder, next);
    co_await Wait::EndOfFrame();
  }
  if (!alive) co_return;
  Place(holder, toRight ? maxPos : minPos);
  ShowBackground(toRight, bgOn, bgOff);
  if (onEnd) onEnd();
}

void AnimHolder::SetState(bool state, RectTransform* holder, SceneObject* bgOn, SceneObject* bgOff, float maxPos,
                          float minPos) {
  if (holder) Place(holder, state ? maxPos : minPos);
  ShowBackground(state, bgOn, bgOff);
}
