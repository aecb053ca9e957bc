/*
 * Settles the stored career position key by key: first the two tournament ids, then the match id,
 * the furthest match and the number of tournaments won. The match id comes after the tournament id
 * because it is judged against the matches of the tournament just settled. Each correction passes
 * through one helper that writes the store and adds the line which is later logged and returned.
 * An empty tournament list ends the pass with nothing changed.
 */
#include "game/progression/SavedCareerCheck.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/persistence/SaveKeys.h"
#include "game/progression/TournamentConfig.h"
#include "game/progression/TournamentsConfig.h"

namespace {

using Prefs = engine::PreferenceStore;

// The value of `valid` closest to `v` (the lower one on a tie); `v` itself when `valid` is empty.
int Nearest(int v, const std::vector<int>& valid) {
  int best = v;
  long long bestDistance = LLONG_MAX;
  for (int c : valid) {
    // Widened before subtracting, so that two ints far apart cannot overflow. For v = 5 and {3, 7}
    // both distances are 2 and 3 is returned.
    long long d = std::llabs(static_cast<long long>(c) - v);
    if (d < bestDistance || (d == bestDistance && c < best)) best = c, bestDistance = d;
  }
  return best;
}

}  // namespace

std::vector<std::string> SavedCareerCheck::Repair(const TournamentsConfig& config) {
  std::vector<std::string> changes;
  const auto& list = config.tournaments;
  if (list.empty()) return changes;
  const int count = static_cast<int>(list.size());
  Prefs::Transaction saveTogether;

  // An absent key is neither written nor reported, but the valid value is still returned for later
  // steps.
  auto fix = [&](const char* key, int valid, const char* why) {
    if (!Prefs::HasKey(key)) return valid;
    int saved = Prefs::GetInt(key, valid);
    if (saved == valid) return saved;
    Prefs::SetInt(key, valid);
    changes.push_back(fmt::format("'{}' was {}, {}; now {}", key, saved, why, valid));
    return valid;
  };

  // One past the last tournament is where a finished career stands.
  const int tournament = Prefs::GetInt(SaveKeys::kTournamentId, 0);
  const int t = fix(SaveKeys::kTournamentId, std::clamp(tournament, 0, count), "not a tournament of the career");
  fix(SaveKeys::kCurrentTournamentID, std::clamp(Prefs::GetInt(SaveKeys::kCurrentTournamentID, 0), 0, count),
      "not a tournament of the career");

  // A finished career has t == count and is checked against the last tournament: with 8
  // tournaments, t = 8 reads index 7.
  const TournamentConfig* at = list[static_cast<size_t>(std::min(t, count - 1))];
  std::vector<int> matchIds;
  for (const MatchConfig& m : at->matches) matchIds.push_back(m.matchId);
  fix(SaveKeys::kMatchId, Nearest(Prefs::GetInt(SaveKeys::kMatchId, 0), matchIds), "not a match of its tournament");

  // The furthest match is looked up among every tournament's four stages.
  std::vector<int> numbers;
  for (const TournamentConfig* each : list)
    for (size_t i = 0; i < std::min<size_t>(4, each->matches.size()); ++i) numbers.push_back(each->matches[i].matchNumber);
  fix(SaveKeys::kLastUnlockedMatch, Nearest(Prefs::GetInt(SaveKeys::kLastUnlockedMatch, 0), numbers),
      "the number of no match of the career");
  fix(SaveKeys::kTournamentsWon, std::max(0, Prefs::GetInt(SaveKeys::kTournamentsWon, 0)), "below zero");

  for (const std::string& c : changes) engine::Console::Warning("Saved career: " + c);
  return changes;
}
