#pragma once
// What the match screens ask of the career's level flow (the tournament, the match being
// played and the one just won, their opponents) and the scene loads they ask of it. The level
// flow fills the delegates; each answer has a default for a scene played outside the career,
// and a load nobody can serve is logged.
#include <string>

#include "engine/core/Delegate.h"

class CareerLink {
 public:
  struct Opponent {
    std::string name;        // display name
    std::string portrait;    // picture path under the assets folder; empty for none
    int coins = 0;           // what beating it pays
  };

  static inline engine::Delegate<bool()> hasCurrentMatch;
  static inline engine::Delegate<int()> currentTrophyId;
  static inline engine::Delegate<Opponent()> currentOpponent;
  // The match just won: whether it was a tournament's title match, and its opponent's prize.
  static inline engine::Delegate<bool()> previousMatchIsChampion;
  static inline engine::Delegate<int()> previousOpponentCoins;
  // Localised stage names ("Quarter Final") of the match just won and of the current one.
  static inline engine::Delegate<std::string()> previousStageName;
  static inline engine::Delegate<std::string()> currentStageName;
  // Loads a scene by name, replacing the open ones, with the loading curtain.
  static inline engine::Delegate<void(const std::string&)> loadScene;
  // The scene of the current tournament's court.
  static inline engine::Delegate<std::string()> currentTournamentScene;
  // The level flow's own preparation before a scene load started from the menu.
  static inline engine::Delegate<void()> prepareSceneLoad;
  // The tour selection screen: the tour it shows (-1 when there is no such screen), and
  // whether the tournament panel is being opened by the back key.
  static inline engine::Delegate<int()> selectedTour;
  static inline engine::Delegate<void(bool)> setOpeningByBack;

  static bool HasCurrentMatch() { return hasCurrentMatch ? hasCurrentMatch() : false; }
  static int CurrentTrophyId() { return currentTrophyId ? currentTrophyId() : -1; }
  static Opponent CurrentOpponent() { return currentOpponent ? currentOpponent() : Opponent(); }
  static int CurrentOpponentCoins() { return CurrentOpponent().coins; }
  static bool PreviousMatchIsChampion() { return previousMatchIsChampion ? previousMatchIsChampion() : false; }
  static int PreviousOpponentCoins() { return previousOpponentCoins ? previousOpponentCoins() : 0; }
  static std::string PreviousStageName() { return previousStageName ? previousStageName() : std::string(); }
  static std::string CurrentStageName() { return currentStageName ? currentStageName() : std::string(); }
  static int SelectedTour() { return selectedTour ? selectedTour() : -1; }
  static void SetOpeningByBack(bool value) {
    if (setOpeningByBack) setOpeningByBack(value);
  }
  static void PrepareSceneLoad() {
    if (prepareSceneLoad) prepareSceneLoad();
  }
  static void LoadScene(const std::string& name);
  static void LoadCurrentTournamentScene();
};
