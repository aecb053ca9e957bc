#pragma once
// Where the opponent sends its shots, in the shot's normalised court coordinates (x across,
// y along from the user's baseline), and where it walks afterwards. Every draw comes from the
// engine's one generator, so a seed replays the opponent's choices.
#include <optional>

#include "engine/core/Math.h"
#include "game/match/MatchTypes.h"

class EnemyShotAim {
 public:
  // Aimed while the precision budget lasts, on a serve, and for the first two hits of a rally.
  static bool IsAimed(float currentPrecisionLife, MatchState state, int ballsHitted);
  // An aimed shot at one of the aim spots (its x and z): shifted sideways by a small random amount
  // and kept deep in the user's half.
  static engine::Vector2 Aimed(engine::Vector2 spot);
  // A wild shot: anywhere across, into the net band; mirrored at random unless in the tutorial.
  static engine::Vector2 Wild(bool tutorial);
  // A shot gone wrong: over the user's baseline, wide of a side line or into the net, one of
  // the three at random.
  static engine::Vector2 Mistake();
  // What one hit costs the precision budget.
  static float PrecisionCost();

  // The next repositioning spot after `lastPosition`: 0 to 4, and never the last one again.
  static int NextSpot(int lastPosition);
  // The walk of spot k; none for 4 (stay) and for values outside the table.
  static std::optional<engine::Vector3> SpotDestination(int k);
};
