#pragma once
// A small career for the screens: one tournament of four stages (the last its title match)
// and a bonus match, the level flow's current and previous match, and opponents the screens
// can describe.
#include <string>
#include <vector>

#include "game/presentation/CareerLink.h"
#include "game/progression/LevelManager.h"
#include "game/progression/TournamentConfig.h"

namespace netkick::testing {

class CareerFixture {
 public:
  explicit CareerFixture(int trophy = 3) {
    tournament.tournamentId = 2;
    tournament.trophy = trophy;
    tournament.scene = Scenes::StadiumGrass;
    tournament.matches.resize(5);
    for (int i = 0; i < 5; ++i) {
      MatchConfig& m = tournament.matches[i];
      m.matchId = i;
      m.tourneyId = tournament.tournamentId;
      m.type = i == 3 ? MatchType::Champion : i == 4 ? MatchType::Bonus : MatchType::Normal;
      m.icon = "ui/trophies/trophy_00.png";
      m.defeatedIcon = "ui/trophies/trophy_00_locked.png";
      m.characterConfig = Character(i);
    }
    CareerLink::describe = engine::Delegate<CareerLink::Opponent(const CharacterConfig*)>::FromCallable(
        [this](const CharacterConfig* c) { return opponents.at(IndexOf(c)); });
    for (int i = 0; i < 5; ++i)
      opponents.push_back({"Rival " + std::to_string(i), "R" + std::to_string(i), "", "", "", 100 + 50 * i});
    LevelManager::currentTournament = &tournament;
    Play(0);
  }
  ~CareerFixture() {
    CareerLink::describe = {};
    LevelManager::currentTournament = nullptr;
    LevelManager::currentMatch = nullptr;
    LevelManager::previousMatch = nullptr;
    LevelManager::currentEnemy = nullptr;
  }
  // The level flow moves to stage `i` (the one before it becomes the previous match).
  void Play(int i) {
    LevelManager::previousMatch = i > 0 ? &tournament.matches[i - 1] : nullptr;
    LevelManager::currentMatch = &tournament.matches[i];
    LevelManager::currentEnemy = tournament.matches[i].characterConfig;
  }
  // What the level flow does when stage `i` is won: it becomes the previous match.
  void Won(int i) {
    LevelManager::previousMatch = &tournament.matches[i];
    if (i + 1 < static_cast<int>(tournament.matches.size())) LevelManager::currentMatch = &tournament.matches[i + 1];
  }
  // The screens only pass opponents back to `describe`, so a stand-in address per opponent is
  // all they need.
  CharacterConfig* Character(int i) { return reinterpret_cast<CharacterConfig*>(&tags_[i]); }
  int IndexOf(const CharacterConfig* c) const {
    return static_cast<int>(reinterpret_cast<const char*>(c) - reinterpret_cast<const char*>(&tags_[0]));
  }

  TournamentConfig tournament;
  std::vector<CareerLink::Opponent> opponents;

 private:
  char tags_[5] = {};
};

}  // namespace netkick::testing
