#pragma once
// What the match screens ask of the career: the tournament and match being played and the one
// just won, their opponents as the screens show them, and the scene loads of the level flow.
// Every answer has a default for a scene played outside the career (no level flow, no
// tournament), and a load nobody can serve is logged.
#include <string>

#include "engine/core/Delegate.h"
#include "game/match/MatchAnnouncements.h"

class CharacterConfig;
class MatchConfig;
class TournamentConfig;

class CareerLink {
 public:
  using Opponent = OpponentInfo;
  // Reads an opponent's data in place of the character data's own fields, where a scene wants
  // other names or pictures; unset, the character data is read as it stands.
  static inline engine::Delegate<Opponent(const CharacterConfig*)> describe;
  // The tour selection screen: the tour it shows (-1 when there is none), and whether the
  // tournament panel is being opened by the back key.
  static inline engine::Delegate<int()> selectedTour;
  static inline engine::Delegate<void(bool)> setOpeningByBack;

  static Opponent Describe(const CharacterConfig* character);
  static MatchConfig* CurrentMatch();
  static MatchConfig* PreviousMatch();
  static TournamentConfig* CurrentTournament();
  static bool HasCurrentMatch() { return CurrentMatch() != nullptr; }
  static bool IsBonusMatch();
  static int CurrentTrophyId();
  static Opponent CurrentOpponent();
  static int CurrentOpponentCoins() { return CurrentOpponent().coins; }
  static bool PreviousMatchIsChampion();
  static int PreviousOpponentCoins();
  // Localised stage names ("Quarter Final") of the match just won and of the current one.
  static std::string PreviousStageName();
  static std::string CurrentStageName();
  static std::string StageName(const MatchConfig* match);
  static int TournamentsWon();

  static int SelectedTour() { return selectedTour ? selectedTour() : -1; }
  static void SetOpeningByBack(bool value) {
    if (setOpeningByBack) setOpeningByBack(value);
  }
  // Scene loads through the level flow, replacing the open scenes, with the loading curtain.
  static void LoadScene(const std::string& name);
  static void LoadCurrentTournamentScene();
  static void PrepareSceneLoad();
};
