#pragma once
// The one component that lives for the whole run: the match-wide events through which the match
// components talk, the pause flag and run-wide flags, the game data in use and its saving, the
// loss counter, and the shortcut into the first match.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "game/match/Events.h"
#include "game/match/GameData.h"
#include "game/match/MatchAnnouncements.h"
#include "game/match/MatchTypes.h"

class BallBehaviour;
class CardParameters;
class CharacterConfig;
class MatchConfig;
class LoadingUIView;

class GlobalManager : public engine::Component {
 public:
  // ---- match-wide events
  static inline engine::Event<> setMatch;
  static inline engine::Event<> onLevelLoaded;
  // A level has loaded: the coins (below the hub, so told by it) and then onLevelLoaded's listeners.
  static void RaiseLevelLoaded();
  static inline engine::Event<> OnScreenTransition;
  static inline engine::Event<> onGameStart;
  static inline engine::Event<> OnMatchStart;
  static inline engine::Event<> OnRoundTransitionEnd;
  static inline engine::Event<> OnStartLoadingScene;
  static inline engine::Event<> OnCompleteLoadingScene;
  static inline engine::Event<Character> inPositionToServe;
  static inline engine::Event<BallBehaviour*, engine::Vector3, engine::Vector3, float, bool, bool> onBallCalculatedPosition;
  static inline engine::Event<Character> onCharacterControlBall;
  static inline engine::Event<Character> onCharacterInPositionToParry;
  static inline engine::Event<> onFreezeOnTutorial;
  static inline engine::Event<> onPlayerAttack;
  static inline Events<engine::Vector2, float> onPlayerHitBall;
  static inline engine::Event<engine::Vector2, float> onPlayerHitBallServing;
  static inline engine::Event<engine::Vector2, float> onEnemyHitBall;
  static inline engine::Event<> OnEnemyHitBallServing;
  static inline engine::Event<BallBehaviour*> onBallHitGround;
  static inline engine::Event<bool> onPlayerScore;
  static inline engine::Event<bool> onEnemyScore;
  static inline Events<> putPlayerToServe;
  static inline Events<> putEnemyToServe;
  static inline engine::Event<> onPlayerWin;
  static inline engine::Event<> onPlayerLose;
  static inline engine::Event<> startNextMatch;
  static inline engine::Event<> retry;
  static inline engine::Delegate<engine::Vector2()> GetPlayerPositionInCourt;
  static inline engine::Event<> onStartGame;
  static inline engine::Event<> onTutorialServeFailed;
  // The opponent of the match being set up, announced by the career.
  static inline engine::Event<CharacterConfig*> onGetEnemyConfig;
  // The versus screen showing, and its play button pressed.
  static inline engine::Event<> onShowVersus;
  static inline engine::Event<> onTapToPlay;
  // The score keeper's report of a finished match (after onPlayerWin or onPlayerLose).
  static inline engine::Event<const MatchResult&> onMatchEnd;
  // The career's report of a tournament just won.
  static inline engine::Event<const TournamentWin&> onTournamentWon;
  // The user's hit as the praise counts it: the message of the count shown, and the grade counted.
  static inline engine::Event<int> onPraiseShown;
  static inline engine::Event<int> onPraiseCounted;

  // ---- requests answered by the screens (unset where a scene has none)
  // Ends the running press now, as a release at the latest pointer position; true if a shot
  // went. The swipe input answers it; the ball and the cameras ask.
  static inline engine::Delegate<bool()> forceInputEnd;
  static bool RaiseForceInputEnd() { return forceInputEnd ? forceInputEnd() : false; }
  // Lets swipes shoot or not, leaving a press in progress alone; the ball asks at the net, at a
  // resting ball and when the user's serve is placed.
  static inline engine::Delegate<void(bool)> setSwipeActive;
  static void RaiseSetSwipeActive(bool active) {
    if (setSwipeActive) setSwipeActive(active);
  }
  // Plays the round transition and calls the action when it is over.
  static inline engine::Delegate<void(engine::Delegate<void()>)> roundTransition;

  // ---- what the match asks of the career (unset outside the career)
  static inline engine::Delegate<bool()> isTutorialMatch;
  static inline engine::Delegate<int()> currentStage;  // the match's place in its tournament (0..3)
  static inline engine::Delegate<int()> currentTournament;  // the id of the match's tournament
  static inline engine::Delegate<OpponentInfo(const CharacterConfig*)> describeOpponent;
  static bool IsTutorialMatch() { return isTutorialMatch && isTutorialMatch(); }
  static int CurrentStage() { return currentStage ? currentStage() : -1; }
  static int CurrentTournament() { return currentTournament ? currentTournament() : -1; }
  static OpponentInfo DescribeOpponent(const CharacterConfig* c) {
    return describeOpponent && c ? describeOpponent(c) : OpponentInfo();
  }

  // ---- run-wide state
  static inline GlobalManager* instance = nullptr;
  static inline bool paused = false;
  static inline bool firstMatch = true;
  static inline bool retrying = false;
  static inline int LastMatchId = -1;

  // ---- scene-set fields
  LoadingUIView* loadingUIView = nullptr;
  int loseCount = 0;
  int loseCountToShowAd = 3;
  CharacterConfig* initialCharacterConfig = nullptr;
  MatchConfig* matchType = nullptr;
  bool firstLoadFinished = false;
  std::vector<CardParameters*> cards;
  // The designer's asset; a copy of it is what the run uses.
  std::shared_ptr<GameData> designerGameData;

  static std::shared_ptr<GameData> GetGameData();
  static void SetGameData(std::shared_ptr<GameData> data);

  void LoseAd();
  void UpdateAfterFirstAd();
  void Unpause();
  void UnpauseSlow();
  void ResetAllCardsData();
  void StartGameDirectly();

  // Filled by the level flow: starts a match scene for the given match, with transition events.
  static inline engine::Delegate<void(MatchConfig*)> startMatchScene;
  // Filled by the loading view: shows its lose-shop view after the given seconds.
  static inline engine::Delegate<void(float)> showLoseShopView;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Save keys written by the hub.
  static constexpr const char* kSavedKey = "saved";
  static constexpr const char* kSensibilityXKey = "sensibilityX";
  static constexpr const char* kSensibilityYKey = "sensibilityY";
  static constexpr const char* kLoadedKey = "Loaded";

 private:
  std::shared_ptr<GameData> LoadGameData() const;
  static void SaveGameData(const GameData& data);
  engine::Routine UnpauseWithDelay();
  std::shared_ptr<GameData> gameData;
};
