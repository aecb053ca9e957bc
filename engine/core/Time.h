#pragma once
// The frame clock. Game time is scaled and capped; real time is the unscaled frame time the
// engine was stepped with (so tests and headless runs are deterministic).

namespace engine {

class Time {
 public:
  static float time();               // game seconds since the engine started
  static float deltaTime();          // game seconds of this frame (0 while the time scale is 0)
  static float unscaledTime();       // real seconds since the engine started
  static float unscaledDeltaTime();  // real seconds of this frame
  static float realtimeSinceStartup() { return unscaledTime(); }
  static float fixedDeltaTime();
  static float fixedTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static void SetFixedDeltaTime(float dt);
  static long long frameCount();
  static float maximumDeltaTime();  // frame-time cap: a stall slows the game instead of spiralling
  static bool inFixedStep();
};

struct TimeState {
  double time = 0, unscaledTime = 0, fixedTime = 0;
  float deltaTime = 0, unscaledDeltaTime = 0;
  float fixedDeltaTime = 1.0f / 60.0f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 0.25f;
  double accumulator = 0;
  long long frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
