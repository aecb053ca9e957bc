#pragma once
// The force the user's drag composes: the height grows with the time the finger stays down,
// shaped by a curve of growth rates; the forward strength grows with the drag length; the
// sideways part is the horizontal drag, clamped (to half near a side line). The ball owns one
// and pushes itself with the result when the shot is released.
//
// Drag lengths are in reference pixels, those of a 1080x1920 portrait screen, so a drag of a
// third of the screen is the same shot on every phone.
#include "engine/core/Math.h"
#include "engine/render/Curve.h"

struct DragShotTuning {
  float _leftLimit = 90;   // clamp of the sideways force, reference pixels
  float _rightLimit = 90;
  float _initialHeight = 150;  // height force range; the growth timer starts at _initialHeight / 1000
  float _maximumHeight = 270;
  // Keys 1, 2 and 3: by value the three growth rates, by time the thresholds.
  engine::Curve _parablePoints{{{0, 0}, {0.3f, 1.2f}, {200, 0.8f}, {1000, 0.45f}}};
  float minPressedTime = 0.08f;   // hold time before a drag that is not a serve counts
  float maxSwipeMagnitude = 960;  // drag length of full strength, reference pixels
  float maxShootForce = 260;      // forward force at full strength
};

class DragShot {
 public:
  static constexpr float kReferenceScreenHeight = 1920;
  // Near a side line (ball beyond this |x|) only half the sideways force towards it is allowed.
  static constexpr float kSideLineX = 2;

  DragShotTuning tuning;

  float _distance = 0, _height = 0;
  float parableModifierBefore = 0, parableModifierCurrent = 0, parableModifierAfter = 0;
  float valueOffset = 150;
  float valueOffsetTimer = 0;
  float actualPressTime = 0;
  engine::Vector3 appliedForce{0, 0, 0};
  engine::Vector3 forceV{0, 0, 0};  // (sideways, height, forward)
  engine::Vector3 forceInit{0, 0, 0};
  engine::Vector3 mousePressDownPos{0, 0, 0};
  float _targetMultiplier = 0;
  // The strength upgrade: the forward force of every drag is this much larger (1 + % / 100).
  float strengthFactor = 1;

  // Screen pixels (origin bottom-left) to reference pixels; a screen of no height counts as the reference.
  static engine::Vector2 ToReferencePixels(engine::Vector2 screen, int screenHeight);
  // `from` towards `to` as t runs 0..1, easing in and out; t is clamped.
  static float SmoothStep(float from, float to, float t);

  // The three growth rates from keys 1..3 of the curve; a curve with fewer keys grows nothing.
  void ReadCurve();
  // A new drag from `pointer` (reference pixels): no force yet, height back to its start.
  void Begin(engine::Vector2 pointer);
  // One frame of the hold timer; true once the drag counts (at once during a serve).
  bool CountDown(float dt, bool servePending);
  // One frame of height growth.
  void GrowHeight(float dt);
  // The force for the finger at `pointer`, with the ball at world x `ballX`; also kept as forceV.
  engine::Vector3 Compose(engine::Vector2 pointer, float ballX);
  void ClearHeight() { valueOffset = valueOffsetTimer = 0; }
};
