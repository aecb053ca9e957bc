/*
 * Builds a shot force from a drag in two independent parts: time held drives the height, the
 * finger's position drives the rest. ReadCurve must run before GrowHeight has rates to use. Begin
 * then starts a drag, CountDown tells when it counts, GrowHeight advances valueOffset, and Compose
 * combines that height with the current drag.
 */
#include "game/match/DragShot.h"

#include <cmath>
#include <string>

#include "engine/core/Console.h"

engine::Vector2 DragShot::ToReferencePixels(engine::Vector2 screen, int screenHeight) {
  if (screenHeight <= 0) return screen;
  // On a screen 960 pixels high the factor is 2, so a 100 pixel drag counts as 200.
  return screen * (kReferenceScreenHeight / static_cast<float>(screenHeight));
}

float DragShot::SmoothStep(float from, float to, float t) {
  t = engine::Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

void DragShot::ReadCurve() {
  const auto& keys = tuning._parablePoints.keys();
  if (keys.size() < 4) {
    engine::Console::Warning("Drag shot: the height curve has " + std::to_string(keys.size()) +
                             " keys but needs at least 4; the shot height does not grow");
    // With zero rates the timer stays where Begin put it, so by default GrowHeight holds the
    // height near 157.
    parableModifierBefore = parableModifierCurrent = parableModifierAfter = 0;
    return;
  }
  parableModifierBefore = keys[1].value;
  parableModifierCurrent = keys[2].value;
  parableModifierAfter = keys[3].value;
}

void DragShot::Begin(engine::Vector2 pointer) {
  mousePressDownPos = engine::Vector3(pointer, 0);
  forceInit = forceV = engine::Vector3(0);
  valueOffset = 0;
  valueOffsetTimer = tuning._initialHeight / 1000.0f;
}

bool DragShot::CountDown(float dt, bool servePending) {
  // Begin leaves this timer alone, so its starting value has to be set from outside.
  actualPressTime -= dt;
  return actualPressTime <= 0 || servePending;
}

void DragShot::GrowHeight(float dt) {
  const auto& keys = tuning._parablePoints.keys();
  const float key1 = keys.size() > 1 ? keys[1].time : 0;
  const float key2 = keys.size() > 2 ? keys[2].time : 0;
  if (valueOffset < tuning._maximumHeight) {
    // All three tests read the values from before this frame; more than one may apply.
    const float timer = valueOffsetTimer, offset = valueOffset;
    // The timer is compared with key 1, but the height with keys 1 and 2. By default the first
    // frame adds 1.2 per second; then the height is above 150, so 0.8 joins in, and 1.2 drops out
    // once the timer reaches 0.3. From height 200, 0.45 is added.
    if (timer < key1) valueOffsetTimer += parableModifierBefore * dt;
    if (offset >= key1) valueOffsetTimer += parableModifierCurrent * dt;
    if (offset >= key2) valueOffsetTimer += parableModifierAfter * dt;
  } else {
    valueOffsetTimer += parableModifierAfter * dt;
  }
  valueOffset = SmoothStep(tuning._initialHeight, tuning._maximumHeight, valueOffsetTimer);
  _targetMultiplier = engine::Lerp(0, 2, valueOffsetTimer);
}

engine::Vector3 DragShot::Compose(engine::Vector2 pointer, float ballX) {
  forceInit = engine::Vector3(pointer, 0) - mousePressDownPos;
  const float length = glm::length(forceInit);
  // A maximum of zero or less would break the division, so any drag then has full strength and no
  // drag has none. By default 480 pixels give 0.5, a forward force of 130.
  const float strength = tuning.maxSwipeMagnitude > 0 ? engine::Clamp01(length / tuning.maxSwipeMagnitude)
                                                      : (length > 0 ? 1.0f : 0.0f);
  _height = valueOffset;
  _distance = strength * tuning.maxShootForce * strengthFactor;
  float x = forceInit.x;
  if (x < -tuning._leftLimit) x = ballX < -kSideLineX ? -0.5f * tuning._leftLimit : -tuning._leftLimit;
  if (x > tuning._rightLimit) x = ballX > kSideLineX ? 0.5f * tuning._rightLimit : tuning._rightLimit;
  forceV = engine::Vector3(x, _height, _distance);
  return forceV;
}
