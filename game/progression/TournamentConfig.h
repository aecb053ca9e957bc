#pragma once
// A tournament of the career: its court, reward and trophy, its matches in stage order, and the
// saved flags that say whether it is unlocked or cleared and how far its matches have come.
#include <deque>
#include <string>
#include <vector>

#include "game/progression/MatchConfig.h"
#include "game/progression/Scenes.h"

class TournamentConfig {
 public:
  std::string name;  // the asset's name, for the log
  bool debugVersion = false;
  int reward = 0;
  int tournamentId = 0;
  Scenes scene = Scenes::Normal;
  int trophy = 0;
  bool tournamentUnlocked = false;
  bool unlockedByDefault = false;
  bool tournamentCleared = false;
  TournamentConfig* nextTournament = nullptr;
  bool _hasInitialized = false;
  bool _saveMatches = false;
  bool _loadMatches = false;
  // Held by value; `nextMatch` entries point into it, so the list keeps its size once linked.
  std::vector<MatchConfig> matches;
  std::string trophySprite;

  TournamentConfig() = default;
  TournamentConfig(const TournamentConfig&) = delete;
  TournamentConfig& operator=(const TournamentConfig&) = delete;

  void LoadClear();
  bool LoadUnlock();
  void SaveClear(bool save);
  void UnlockTournament(bool unlock);
  void UnlockMatch(int matchId);
  void SaveMatches() const;
  void LoadMatches();
  void ResetValues();
  void UnlockMatches();
  // Authoring: every match takes this tournament's id and, when the list is marked `parent`,
  // points at the one after it.
  void ConfigureTourneyID();
  // The asset being enabled: its matches' saved states come back.
  void OnEnable() { LoadMatches(); }
  // The authoring switches, each run once and turned off again.
  void OnValidate();

  MatchConfig* FindMatch(int matchId);

 private:
  std::deque<MatchConfig> emptyMatches_;  // what ConfigureTourneyID leaves at the end of the chain
};
