#pragma once
// Where the user stands in the career: the tournament and match being played, the match played
// before it, the current opponent and the tournaments won. One object, owned by the level flow
// and read through LevelManager::Career(); loaders and screens hand what they found to the flow
// instead of writing it here. Cleared when the data it points into goes.
class CharacterConfig;
class MatchConfig;
class TournamentConfig;

struct CareerState {
  TournamentConfig* currentTournament = nullptr;
  MatchConfig* previousMatch = nullptr;
  MatchConfig* currentMatch = nullptr;
  CharacterConfig* currentEnemy = nullptr;
  int tournamentsWon = 0;

  void Reset() { *this = CareerState{}; }
};
