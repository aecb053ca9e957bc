#pragma once
// What the screens show of an opponent: its display name, its flag, its portrait background
// and the localised stage it is met at. The one place the career reads the character data.
#include <string>

class CharacterConfig;
class MatchConfig;

struct OpponentLabels {
  std::string name;
  std::string flag;
  std::string portrait;
  std::string stage;
  int coins = 0;  // what beating it pays

  static OpponentLabels Of(const MatchConfig& match);
  static OpponentLabels Of(CharacterConfig* character);
};
