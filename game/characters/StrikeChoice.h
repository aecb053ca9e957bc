#pragma once
// How the court characters pick a strike for the falling ball. `timeToHeight` is the ball's
// time until it falls to a height (not a number when it never gets there). Every choice is
// empty when the list holds no strike it may take.
#include <functional>
#include <optional>
#include <vector>

#include "game/characters/StrikesConfig.h"

class StrikeChoice {
 public:
  using TimeToHeight = std::function<float(float)>;

  // The shared choice. Chosen early (`calculateStrikeBefore`): any KickSoccerBall, Kneeing or
  // clutch strike at random. Otherwise the earliest strike other than a Volley that the ball still
  // leaves its lead time for; failing that, the one of them with the lowest height.
  static std::optional<StrikesConfig> Calculate(const std::vector<StrikesConfig>& strikes, bool calculateStrikeBefore,
                                                const TimeToHeight& timeToHeight);
  // The user's strike: the first Volley of the list.
  static std::optional<StrikesConfig> FirstVolley(const std::vector<StrikesConfig>& strikes);
  // The strike other than a Volley whose contact comes soonest (time to its height plus its lead).
  static std::optional<StrikesConfig> LastAvailable(const std::vector<StrikesConfig>& strikes, const TimeToHeight& timeToHeight);
  // The opponent's draw: any strike that is neither a Volley nor a strongKick, at random.
  static std::optional<StrikesConfig> RandomPlayable(const std::vector<StrikesConfig>& strikes);

 private:
  static std::optional<StrikesConfig> RandomOf(const std::vector<StrikesConfig>& strikes,
                                               const std::function<bool(const StrikesConfig&)>& allowed);
};
