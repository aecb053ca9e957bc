#pragma once
// What the match tells the screens and the career through the hub, and what it hears of them,
// in plain values: the match's end, a won tournament and an opponent as the screens show it.
#include <string>

// An opponent as the screens show it.
struct OpponentInfo {
  std::string name;       // display name
  std::string shortName;  // the ladder's label
  std::string flag;       // picture paths under the assets folder; empty for none
  std::string portrait;
  std::string model;      // template path of its model ("Characters/NAME"); empty for none
  int coins = 0;          // what beating it pays
};

// The end of a match as the score keeper saw it.
struct MatchResult {
  int bonusCoins = 0;
  int playerScore = 0;
  int enemyScore = 0;
  bool playerWon = false;
};

// A tournament the user has just won, for the label over the end screen.
struct TournamentWin {
  int tournamentId = 0;
  int reward = 0;
  std::string trophySprite;
  bool wonInFinal = false;  // won by the final itself (the trophy pieces show)
};
