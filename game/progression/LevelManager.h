#pragma once
// Where the user stands in the career: the current tournament, the current and previous match
// and the current opponent. Moves the career on when a match is won (clears, unlocks, pays the
// tournament reward, saves), and loads every scene of the game through one loading routine that
// drives the loading curtain. Lives from the title scene to the end of the run.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/SceneManager.h"
#include "game/framework/analytics/AnalyticsController.h"
#include "game/match/GlobalManager.h"
#include "game/match/MatchAnnouncements.h"
#include "game/progression/CareerState.h"
#include "game/progression/MatchConfig.h"
#include "game/progression/Scenes.h"

class CharacterConfig;
class TournamentConfig;
class TournamentsConfig;

class LevelManager : public engine::Component {
 public:
  static constexpr const char* MENU_SCENE = "Menu";
  static constexpr const char* CUSTOMIZE_SCENE = "Menu_Customize";
  static constexpr const char* SHOP_SCENE = "Menu_Shop";
  static constexpr const char* CARD_DEX_SCENE = "Menu_CardDex";
  static constexpr const char* TITLE_SCENE = "Loader";
  static constexpr float kCurtainSeconds = 0.75f;

  std::string bonusSceneName = "PongMinigame";
  bool currentMatchAlreadyCleared = false;
  // The last entry of the finished match's nextMatch: the next match when that one was won before.
  MatchConfig* matchConfig = nullptr;
  TournamentsConfig* config = nullptr;
  std::map<Scenes, std::string> scenesName;
  TournamentsConfig* tournamentsConfig = nullptr;
  std::deque<TournamentConfig*> currentTournamentsQueue;
  std::deque<MatchConfig*> currentMatchesQueue;
  int lastTournamentId = 0;
  int lastMatchId = 0;
  std::vector<std::string> menuScenesNames;

  static inline LevelManager* Instance = nullptr;
  // The opponent's announcement lives on the hub, where the match floor hears it too.
  static inline engine::Event<CharacterConfig*>& onGetEnemyConfig = GlobalManager::onGetEnemyConfig;
  static inline engine::Event<TournamentConfig*> onBeginNewTournament;
  static inline engine::Event<MatchConfig*> onSetNextMatch;

  // ---- the career step
  void StartButton();
  void ChangeMatch(bool loading);
  MatchConfig* NextMatch(bool loading);
  TournamentConfig* NextTournament(bool loading);
  void ClearAndUnlock();
  void GetNextLevelInfo();

  // ---- loading
  void StartNextLevel();
  void LoadMatch(MatchType matchType);
  void Retry();
  void LoadScene(const std::string& name, engine::LoadSceneMode mode, bool invokeEvents);
  void UnloadScene(const std::string& name, bool invokeEvents);
  void OnLoadScene();
  // The scene a match of the current tournament plays in (empty when there is no tournament).
  std::string MatchSceneName(MatchType matchType) const;
  // Makes `match` (or the designer's first match) current and loads the first match's court.
  void StartMatchScene(MatchConfig* match);

  void LoadData();
  void SaveData();

  static bool IsTutorialMatch() { return career_.currentMatch && career_.currentMatch->isTutorial; }

  // The career position: one object for the whole run, cleared when the data it points into goes.
  static CareerState& Career() { return career_; }
  // Answers what the match asks of the career (the hub's queries) from the career state; the
  // level flow does it while it lives, a test that plays a match without it may do it itself.
  static void AnswerMatchQueries(bool on);
  // The tournament being won, as the hub reports it: the current tournament, and whether the
  // current match is its final.
  static TournamentWin TournamentWon();
  // Makes `match` the one to play: its tournament (from the loaded career) and its opponent with it.
  static void SetCurrentMatch(MatchConfig* match, const TournamentsConfig* tournaments);

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
  engine::Routine SetUpLoadedScene();
  void OnLevelStart();
  void OnLevelEnd();
  void OnLevelWon();
  void OnLevelLost();
  void ReportLevelEnd(bool won);
  // Keeps the current tournament the one that holds the current match.
  void AlignTournamentWithMatch();
  void RaiseLastUnlockedMatch(int savedLastUnlocked, const MatchConfig* next);
  engine::Routine LoadSceneRoutine(std::string name, engine::LoadSceneMode mode, bool invokeEvents);
  engine::Routine UnloadSceneRoutine(std::string name, bool invokeEvents);
  void Subscribe(bool on);

  bool duplicate_ = false;
  Tarnel::AnalyticsParams levelInPlay_;  // the match the last start reported
  static inline CareerState career_;
};
