/*
 * Turns random draws into list indexes, uniformly, by weight or through a curve. The weighted and
 * curve draws pass their result through Within, so a weight list or curve that does not match the
 * list still gives a usable index.
 */
#include "game/cards/RandomPick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/Curve.h"

namespace {
size_t Within(long long index, size_t count) {
  return static_cast<size_t>(std::clamp<long long>(index, 0, static_cast<long long>(count) - 1));
}
}  // namespace

size_t RandomIndex(size_t count) {
  if (count <= 1) return 0;
  return static_cast<size_t>(engine::Random::Range(0, static_cast<int>(count) - 1));
}

size_t WeightedRandomIndex(const std::vector<float>& probabilities, size_t count) {
  if (probabilities.empty() || count <= 1) return 0;
  double total = 0;
  for (float w : probabilities) total += w;
  double r = static_cast<double>(engine::Random::value()) * total;
  for (size_t a = 0; a < probabilities.size(); ++a) {
    // With weights 1 and 3, a draw of 0.5 gives r = 2; the first weight leaves 1, which is below
    // 3, so index 1 is chosen.
    if (r < probabilities[a]) return Within(static_cast<long long>(a), count);
    r -= probabilities[a];
  }
  // Reached through rounding, or a draw of exactly the total.
  return Within(static_cast<long long>(probabilities.size()) - 1, count);
}

size_t CurveRandomIndex(const engine::Curve* curve, size_t count) {
  if (!curve || curve->keys().size() < 2 || count <= 1) return 0;
  float v = curve->Evaluate(engine::Random::value());
  float i = std::floor(v);
  // On a curve from 0 to 4, 3.7 rounds down to 3, and exactly 4 is held at 3.
  float lo = curve->keys().front().value, hi = curve->keys().back().value - 1;
  i = std::max(lo, std::min(i, hi));  // clamp as the designer's first and last keys say
  return Within(std::lround(i), count);
}
