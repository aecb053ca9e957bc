#pragma once
// The career: every tournament in order, with the saved position (the furthest unlocked match
// and the highest tournament reached) and the opponent of that match. Loaded once at start from
// data/tournaments.json and checked: ids equal to places, matches 0 to 3 in order, match numbers
// unique over the career, every match followed by another.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/progression/TournamentConfig.h"

namespace engine {
class DataReader;
}
class CharacterConfig;

class TournamentsConfig {
 public:
  static constexpr const char* kFile = "data/tournaments.json";

  std::vector<TournamentConfig*> tournaments;
  int lastUnlocked = 0;
  int currentTournament = 0;
  CharacterConfig* character = nullptr;
  // The scene a Champion match of each court plays in.
  std::map<Scenes, std::string> scenesName;
  // The designer's first match, started directly on the very first run.
  MatchConfig* firstMatch = nullptr;

  void CheckUnlocked();
  void SetTournamentID(int id);
  // The match of the saved position (the furthest unlocked), unlocked; null when the saved
  // number names no match. The caller makes it current.
  MatchConfig* CheckLastClearedMatch();

  MatchConfig* FindMatchByNumber(int matchNumber) const;
  TournamentConfig* Tournament(int tournamentId) const;
  // The ids of every trophy the tournaments award as designed, each once, in career order.
  const std::vector<int>& TrophyIds() const { return trophyIds_; }

  // Makes the opponent of one match from its "opponent" entry; throws engine::DataError
  // (through the reader) when the entry is wrong, and gives null when it names no character.
  using OpponentFactory =
      std::function<std::shared_ptr<CharacterConfig>(const engine::DataReader& opponent, const MatchConfig& match)>;
  // Throws engine::DataError naming the file, the tournament and the match when a rule is broken.
  // Without a factory the matches have no opponents (tests of the flow alone).
  static std::unique_ptr<TournamentsConfig> FromReader(const engine::DataReader& reader, const OpponentFactory& opponents);
  static std::unique_ptr<TournamentsConfig> Load(const OpponentFactory& opponents, const std::string& relativePath = kFile);

 private:
  std::vector<std::unique_ptr<TournamentConfig>> owned_;
  std::vector<std::shared_ptr<CharacterConfig>> opponents_;
  std::vector<int> trophyIds_;
};
