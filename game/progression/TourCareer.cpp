/*
 * Reads the career position from LevelManager's career state and starts matches, through the menu
 * when the caller has one and directly through the level flow otherwise.
 */
#include "game/progression/TourCareer.h"

#include "engine/core/Console.h"
#include "game/progression/LevelManager.h"
#include "game/progression/MenuManager.h"
#include "game/progression/TournamentConfig.h"

namespace TourCareer {

int CurrentTournamentId() {
  const CareerState& career = LevelManager::Career();
  // The current match decides before the current tournament does, so its tourneyId wins if the two
  // differ.
  if (career.currentMatch) return career.currentMatch->tourneyId;
  return career.currentTournament ? career.currentTournament->tournamentId : -1;
}

const MatchConfig* CurrentMatch() { return LevelManager::Career().currentMatch; }

bool IsOpen(const TournamentConfig& t) { return t.tournamentUnlocked || t.unlockedByDefault || t.tournamentCleared; }

bool IsOpen(const MatchConfig& m) { return m.unlocked || m.unlockedByDefault || m.cleared; }

void Play(MatchConfig& match, MenuManager* menu) {
  if (!IsOpen(match)) return;
  if (menu) {
    menu->SetMatch(&match);
    menu->PlayCurrentMatch();
    return;
  }
  // The match becomes current before the flow is checked, so it stays selected even when nothing
  // can load it.
  LevelManager::SetCurrentMatch(&match, LevelManager::Instance ? LevelManager::Instance->config : nullptr);
  if (!LevelManager::Instance) {
    engine::Console::Warning("TourCareer: no level flow to start the match");
    return;
  }
  LevelManager::Instance->LoadMatch(match.type);
}

}  // namespace TourCareer
