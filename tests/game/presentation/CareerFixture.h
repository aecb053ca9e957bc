#pragma once
// A small career for the screens: one tournament of four stages (the last its title match)
// and a bonus match, the level flow's current and previous match, and opponents the screens
// can describe.
#include <string>
#include <vector>

#include "game/characters/CharacterConfig.h"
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
      auto& c = characters[i];
      c.id = "rival" + std::to_string(i);
      c.names = {"R" + std::to_string(i), "Rival " + std::to_string(i)};
      c.coins = 100 + 50 * i;
      MatchConfig& m = tournament.matches[i];
      m.matchId = i;
      m.matchNumber = i;  // stage 0 stands for the career's very first match
      m.tourneyId = tournament.tournamentId;
      m.type = i == 3 ? MatchType::Champion : i == 4 ? MatchType::Bonus : MatchType::Normal;
      m.icon = "ui/trophies/trophy_00.png";
      m.defeatedIcon = "ui/trophies/trophy_00_locked.png";
      m.characterConfig = &c;
    }
    LevelManager::Career().currentTournament = &tournament;
    Play(0);
  }
  ~CareerFixture() {
    LevelManager::Career().Reset();
  }
  // The level flow moves to stage `i` (the one before it becomes the previous match).
  void Play(int i) {
    LevelManager::Career().previousMatch = i > 0 ? &tournament.matches[i - 1] : nullptr;
    LevelManager::Career().currentMatch = &tournament.matches[i];
    LevelManager::Career().currentEnemy = tournament.matches[i].characterConfig;
  }
  // What the level flow does when stage `i` is won: it becomes the previous match.
  void Won(int i) {
    LevelManager::Career().previousMatch = &tournament.matches[i];
    if (i + 1 < static_cast<int>(tournament.matches.size())) LevelManager::Career().currentMatch = &tournament.matches[i + 1];
  }
  CharacterConfig* Character(int i) { return &characters[i]; }
  const std::string& Name(int i) const { return characters[i].names[1]; }
  const std::string& ShortName(int i) const { return characters[i].names[0]; }
  int Coins(int i) const { return characters[i].coins; }

  CharacterConfig characters[5];
  TournamentConfig tournament;
};

}  // namespace netkick::testing
