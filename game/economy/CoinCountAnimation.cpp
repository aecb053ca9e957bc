/*
 * Computes the shown value from elapsed game time, not from a frame count, so the pace does not
 * depend on the frame rate.
 */
#include "game/economy/CoinCountAnimation.h"

#include <cmath>

#include "engine/core/Time.h"

int CountedCoins(int from, int to, float fraction) {
  double f = fraction < 0 ? 0.0 : (fraction > 1 ? 1.0 : fraction);
  // Worked in double, so the difference of two far apart ints cannot overflow. From 10 to 15 at
  // 0.5 gives 12.5, shown as 12.
  double v = static_cast<double>(from) + (static_cast<double>(to) - from) * f;
  return static_cast<int>(std::nearbyint(v));  // the default rounding mode: ties to even
}

engine::Routine CountCoins(int from, int to, float duration, engine::Delegate<void(int)> show) {
  const float t0 = engine::Time::time();
  while (engine::Time::time() <= t0 + duration) {
    float fraction = duration > 0 ? (engine::Time::time() - t0) / duration : 1.0f;
    show(CountedCoins(from, to, fraction));
    co_await engine::Wait::NextFrame();
  }
}
