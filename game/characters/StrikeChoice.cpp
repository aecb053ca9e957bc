/*
 * Picks strikes from a list, either at random among the permitted kinds or by comparing the ball's
 * fall times with each strike's lead. Nothing is stored, and the result is a copy that does not
 * depend on the list afterwards.
 */
#include "game/characters/StrikeChoice.h"

#include <cmath>
#include <limits>

#include "engine/core/Random.h"

std::optional<StrikesConfig> StrikeChoice::RandomOf(const std::vector<StrikesConfig>& strikes,
                                                    const std::function<bool(const StrikesConfig&)>& allowed) {
  std::vector<const StrikesConfig*> pool;
  for (const StrikesConfig& s : strikes)
    if (allowed(s)) pool.push_back(&s);
  if (pool.empty()) return std::nullopt;
  // The upper bound is the last index, not the size. The empty pool has to be turned away first,
  // as it would make that bound -1.
  return *pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size()) - 1))];
}

std::optional<StrikesConfig> StrikeChoice::Calculate(const std::vector<StrikesConfig>& strikes, bool calculateStrikeBefore,
                                                     const TimeToHeight& timeToHeight) {
  // An early choice ends here: if no permitted kind is listed the result is empty, with no fall
  // back to timing.
  if (calculateStrikeBefore)
    return RandomOf(strikes, [](const StrikesConfig& s) {
      return s.attack != Attacks::Header && s.attack != Attacks::Volley && s.attack != Attacks::Serve && s.attack != Attacks::strongKick;
    });
  const StrikesConfig* earliest = nullptr;
  float earliestTime = 0;
  const StrikesConfig* lowest = nullptr;
  for (const StrikesConfig& s : strikes) {
    if (s.attack == Attacks::Volley) continue;
    // Noted before the time test, so that a strike already too late can still serve as the
    // fallback.
    if (!lowest || s.minBallHeight < lowest->minBallHeight) lowest = &s;
    float t = timeToHeight ? timeToHeight(s.minBallHeight) : std::numeric_limits<float>::quiet_NaN();
    // Written as a negation because comparisons with NaN are false, which skips unreachable
    // heights too. With a lead of 0.4, a time of 0.5 passes and 0.3 does not.
    if (!(t >= s.timeBallFallInAttack)) continue;  // too late for this one (or never that high)
    if (!earliest || t < earliestTime) {
      earliest = &s;
      earliestTime = t;
    }
  }
  if (earliest) return *earliest;
  if (lowest) return *lowest;
  return std::nullopt;
}

std::optional<StrikesConfig> StrikeChoice::FirstVolley(const std::vector<StrikesConfig>& strikes) {
  for (const StrikesConfig& s : strikes)
    if (s.attack == Attacks::Volley) return s;
  return std::nullopt;
}

std::optional<StrikesConfig> StrikeChoice::LastAvailable(const std::vector<StrikesConfig>& strikes, const TimeToHeight& timeToHeight) {
  const StrikesConfig* best = nullptr;
  float bestKey = std::numeric_limits<float>::infinity();
  for (const StrikesConfig& s : strikes) {
    if (s.attack == Attacks::Volley) continue;
    // A fall of 0.9 with a lead of 0.3 gives 1.2 and beats 0.5 with 0.8, which gives 1.3.
    float key = (timeToHeight ? timeToHeight(s.ballPositionInAttack.y) : 0) + s.timeBallFallInAttack;
    // A height the ball never reaches ranks last instead of poisoning the comparison.
    if (!std::isfinite(key)) key = std::numeric_limits<float>::infinity();
    // The first candidate is taken whatever its key, so a list of unreachable heights still yields
    // a strike; ties keep the earlier entry.
    if (!best || key < bestKey) {
      best = &s;
      bestKey = key;
    }
  }
  if (best) return *best;
  return std::nullopt;
}

std::optional<StrikesConfig> StrikeChoice::RandomPlayable(const std::vector<StrikesConfig>& strikes) {
  return RandomOf(strikes, [](const StrikesConfig& s) { return s.attack != Attacks::Volley && s.attack != Attacks::strongKick; });
}
