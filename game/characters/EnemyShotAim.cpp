/*
 * Draws the opponent's shots and walks from random ranges, keeping no state between calls, so the
 * precision budget and the last spot come in from the caller.
 */
#include "game/characters/EnemyShotAim.h"

#include "engine/core/Random.h"

// The budget must hold a whole unit: 1.0 still aims, 0.9 does not. One hit costs at most 1, so
// paying for a shot that passed this test cannot take the budget below zero.
bool EnemyShotAim::IsAimed(float currentPrecisionLife, MatchState state, int ballsHitted) {
  return currentPrecisionLife - 1 >= 0 || state == MatchState::Serving || ballsHitted < 2;
}

engine::Vector2 EnemyShotAim::Aimed(engine::Vector2 spot) {
  float r = engine::Random::Range(-0.2f, 0.15f);
  return {engine::Clamp(spot.x + r, -0.15f, 1.15f), engine::Clamp(spot.y, 0.15f, 0.35f)};
}

engine::Vector2 EnemyShotAim::Wild(bool tutorial) {
  float a = engine::Random::Range(0.0f, 1.0f);
  float b = engine::Random::Range(0.405f, 0.495f);
  // Drawn even in the tutorial, so both modes use up the same number of random values. Mirroring
  // turns 0.3 into 0.7.
  bool mirror = engine::Random::value() > 0.5f;
  if (mirror && !tutorial) a = 1 - a;
  return {a, b};
}

engine::Vector2 EnemyShotAim::Mistake() {
  switch (engine::Random::Range(0, 2)) {
    case 0: return {engine::Random::Range(0.2f, 0.8f), engine::Random::Range(-0.12f, -0.04f)};  // long
    case 1: {
      float a = engine::Random::Range(1.05f, 1.15f);
      // Mirroring picks the side: 1.1 stays past one side line, or becomes -0.1 past the other.
      return {engine::Random::value() > 0.5f ? a : 1 - a, engine::Random::Range(0.15f, 0.35f)};  // wide
    }
    default: return {engine::Random::Range(0.2f, 0.8f), engine::Random::Range(0.42f, 0.48f)};  // into the net
  }
}

float EnemyShotAim::PrecisionCost() { return engine::Random::Range(0.0f, 1.0f); }

int EnemyShotAim::NextSpot(int lastPosition) {
  int k = engine::Random::Range(0, 4);
  while (k == lastPosition) k = engine::Random::Range(0, 5);
  return k;
}

std::optional<engine::Vector3> EnemyShotAim::SpotDestination(int k) {
  switch (k) {
    case 0: return engine::Vector3(2, 0, 6);
    case 1: return engine::Vector3(-2, 0, 6);
    case 2: return engine::Vector3(0, 0, 4);
    case 3:
    case 5: return engine::Vector3(2, 0, 4);
    default: return std::nullopt;
  }
}
