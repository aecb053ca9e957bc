/*
 * Writes a career into an empty preference store so that it stands at a chosen tournament; the
 * tournaments must already be loaded in GameAssets, which is why RunGame calls it after BootGame
 * and before a scene loads.
 */
#include "app/CareerPreset.h"

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/prefs/PreferenceStore.h"
#include "scenes/GameAssets.h"
#include "game/match/GlobalManager.h"
#include "game/persistence/SaveKeys.h"
#include "game/progression/TournamentConfig.h"
#include "game/progression/TournamentsConfig.h"

namespace netkick::app {

using Prefs = engine::PreferenceStore;

bool PrepareCareerAt(int tournament) {
  TournamentsConfig* all = GameAssets::tournaments();
  if (!all || tournament < 0 || tournament >= static_cast<int>(all->tournaments.size())) return false;
  if (Prefs::HasKey(SaveKeys::kLastUnlockedMatch)) return true;  // a career is under way here
  for (int i = 0; i < tournament; ++i) {
    TournamentConfig* t = all->tournaments[static_cast<size_t>(i)];
    t->UnlockTournament(true);
    t->UnlockMatches();
    t->SaveMatches();
    t->SaveClear(true);
  }
  TournamentConfig* here = all->tournaments[static_cast<size_t>(tournament)];
  here->UnlockTournament(true);
  // front() needs a tournament with at least one match.
  const MatchConfig& first = here->matches.front();
  // This is the key tested at the top, so once it is written a later call leaves the store alone.
  Prefs::SetInt(SaveKeys::kLastUnlockedMatch, first.matchNumber);
  Prefs::SetInt(SaveKeys::kCurrentTournamentID, tournament);
  Prefs::SetInt(SaveKeys::kTournamentId, tournament);
  Prefs::SetInt(SaveKeys::kMatchId, first.matchId);
  // The index doubles as the count of earlier tournaments: at index 3, tournaments 0, 1 and 2 are
  // behind.
  Prefs::SetInt(SaveKeys::kTournamentsWon, tournament);
  Prefs::SetInt(GlobalManager::kLoadedKey, 1);  // not a first run: the menu opens
  engine::Console::Log(fmt::format("CareerPreset: the career starts at tournament {}", tournament + 1));
  return true;
}

}  // namespace netkick::app
