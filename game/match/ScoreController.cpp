/*
 * Keeps the score and decides what follows each point. A point event raises the count, refreshes
 * the scoreboard and resets the ball, then leads either to RoundTransition and the next serve or,
 * at maxScore, to EndForPlayer or EndForEnemy. Those two set ended_, after which no point counts,
 * and send the result through the hub. In a tutorial match an opponent's point is not scored and
 * the serve is repeated instead. The opponent's labels, the stage label and the tournament trophy
 * are filled in here too.
 */
#include "game/match/ScoreController.h"

#include <fmt/format.h>

#include "engine/prefs/PreferenceStore.h"
#include "engine/anim/Animator.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/framework/text/GenericText.h"
#include "game/framework/ui/Pictures.h"
#include "game/framework/utilities/GenericCoroutines.h"
#include "game/match/BallBehaviour.h"
#include "game/match/GlobalManager.h"
#include "game/match/InputManager.h"
#include "game/match/MatchManager.h"

namespace {
using Action = Tarnel::Utilities::GeneralUtilities::Action;

}  // namespace

// Pays 100 coins per point of lead, from a lead of two: 5-3 gives 200 and 5-4 gives 0. The counts
// are widened to signed first, because 1 - 3 in uint32_t would wrap to a huge lead.
int ScoreController::BonusCoins(uint32_t playerScore, uint32_t enemyScore) {
  const long long d = static_cast<long long>(playerScore) - static_cast<long long>(enemyScore);
  return d >= 2 ? static_cast<int>(d * 100) : 0;
}

// ---- lifecycle

// The subscriptions end with the score keeper: its tokens go with it.
void ScoreController::Awake() {
  using Point = engine::Delegate<void(bool)>;
  using Config = engine::Delegate<void(CharacterConfig*)>;
  subscriptions_ += GlobalManager::onPlayerScore.Subscribe(Point::Bind<&ScoreController::OnPlayerScore>(this));
  subscriptions_ += GlobalManager::onEnemyScore.Subscribe(Point::Bind<&ScoreController::OnEnemyScore>(this));
  subscriptions_ += GlobalManager::onGetEnemyConfig.Subscribe(Config::Bind<&ScoreController::OnGetEnemyConfig>(this));
  subscriptions_ += MatchManager::onGetPlayerConfig.Subscribe(Config::Bind<&ScoreController::ConfigPlayer>(this));
  subscriptions_ += GlobalManager::onShowVersus.Subscribe(engine::Delegate<void()>::Bind<&ScoreController::OnShowVersus>(this));
  subscriptions_ += GlobalManager::onTournamentWon.Subscribe(
      engine::Delegate<void(const TournamentWin&)>::Bind<&ScoreController::ActiveWinLabel>(this));
}

void ScoreController::Start() {
  // The config may have arrived before Start, when OnGetEnemyConfig stores it but fills the labels
  // only for a first match.
  if (currentEnemy) ConfigEnemy(currentEnemy);
  ShowCurrentStage();
  _inputManager = engine::Engine::Current().FindObjectOfType<InputManager>();
  debugMode = GlobalManager::IsTutorialMatch();
}

// ---- points

void ScoreController::OnPlayerScore(bool) {
  if (ended_) {
    engine::Console::Warning("ScoreController: a point for the user after the match ended is not counted");
    return;
  }
  // Input ends before anything else, so no swipe is taken while the score changes and the ball is
  // reset.
  GlobalManager::RaiseForceInputEnd();
  ++playerScore;
  UpdateScore();
  Trigger(playerScoreAnimator);
  if (playerScore >= maxScore) {
    EndForPlayer();
    // Returning here keeps a finished match from starting another serve.
    return;
  }
  RoundTransition(true);
}

void ScoreController::OnEnemyScore(bool) {
  if (ended_) {
    engine::Console::Warning("ScoreController: a point for the opponent after the match ended is not counted");
    return;
  }
  if (debugMode) {
    // The serve lesson failed: no point, the user serves again, once this rally's end has been
    // heard by everyone. Served at once, the ball's and the characters' own handlers of the same
    // end (the net contact's clean-up, input off, play closed) ran after the new serve and left
    // a ball that ignores the serve swipe: nobody served again.
    StopRoutine(repeatServe_);
    repeatServe_ = StartRoutine(RepeatFailedServe());
    return;
  }
  GlobalManager::RaiseForceInputEnd();
  ++enemyScore;
  UpdateScore();
  Trigger(enemyScoreAnimator);
  if (enemyScore < maxScore)
    RoundTransition(false);
  else
    EndForEnemy();
}

engine::Routine ScoreController::RepeatFailedServe() {
  co_await engine::Wait::EndOfFrame{};
  // The match can end during the wait, for instance through Win, and then no serve may follow.
  if (ended_) co_return;
  ServePlayer();
  BallAfterPoint(true, false);
  BallReset();
  if (GlobalManager::onTutorialServeFailed.HasSubscribers()) GlobalManager::onTutorialServeFailed.Invoke();
  Show(tutorialObject, true);
  Show(targetTutorial, true);
  // Swipes come back half a second after the serve is placed, through ReactiveInput.
  if (_inputManager)
    Tarnel::Utilities::GenericCoroutines::DoAfterTime(0.5f, Action::Bind<&ScoreController::ReactiveInput>(this), this);
}

// Ends the match in the user's favour at once, whatever the score. It adds the winning point
// except in a tutorial match, and a second call does nothing.
void ScoreController::Win() {
  if (ended_) return;
  GlobalManager::RaiseForceInputEnd();
  if (!debugMode) ++playerScore;
  UpdateScore();
  Trigger(playerScoreAnimator);
  EndForPlayer();
}

void ScoreController::EndForPlayer() {
  // Set before the events go out, so a point raised by one of their handlers is refused.
  ended_ = true;
  // The career's advance (and a tournament's reward) and the match's payout are saved as one.
  engine::PreferenceStore::Transaction saveTogether;
  if (GlobalManager::onPlayerWin.HasSubscribers()) GlobalManager::onPlayerWin.Invoke();
  const int bonus = BonusCoins(playerScore, enemyScore);
  GlobalManager::onMatchEnd.Invoke(MatchResult{bonus, static_cast<int>(playerScore), static_cast<int>(enemyScore), true});
  BallAtMatchEnd();
  Show(_extraCoinsPanel, bonus > 0);
}

// A lost match pays no bonus, so the result carries 0 and the extra coins panel is not touched.
void ScoreController::EndForEnemy() {
  ended_ = true;
  if (GlobalManager::onPlayerLose.HasSubscribers()) GlobalManager::onPlayerLose.Invoke();
  GlobalManager::onMatchEnd.Invoke(MatchResult{0, static_cast<int>(playerScore), static_cast<int>(enemyScore), false});
  BallAtMatchEnd();
  if (BallBehaviour* ball = BallBehaviour::instance) ball->SetScored();
}

// The serve is passed as an action for the transition to run. Without a transition it runs here,
// and OnRoundTransitionEnd is raised by hand so that listeners such as RallyWatchdog still hear
// that the round has moved on.
void ScoreController::RoundTransition(bool playerServes) {
  Action serve = playerServes ? Action::FromFunction(&ScoreController::ServePlayer)
                              : Action::FromFunction(&ScoreController::ServeEnemy);
  if (GlobalManager::roundTransition) {
    GlobalManager::roundTransition(serve);
  } else {
    engine::Console::Warning("[CanvasManager] no match canvas for the round transition; serving at once");
    serve();
    if (GlobalManager::OnRoundTransitionEnd.HasSubscribers()) GlobalManager::OnRoundTransitionEnd.Invoke();
  }
  // Exactly one of the two flags is true, and it names the side that serves next.
  BallAfterPoint(playerServes, !playerServes);
}

void ScoreController::ServePlayer() {
  if (GlobalManager::putPlayerToServe.HasListeners()) GlobalManager::putPlayerToServe.Trigger();
}

void ScoreController::ServeEnemy() {
  if (GlobalManager::putEnemyToServe.HasListeners()) GlobalManager::putEnemyToServe.Trigger();
}

// Does more than write the numbers: it also resets the ball and puts the time scale back to 1, so
// any slow motion from the rally ends with the point.
void ScoreController::UpdateScore() {
  SetText(playerScoreText, std::to_string(playerScore));
  SetText(enemyScoreText, std::to_string(enemyScore));
  BallReset();
  engine::Time::SetTimeScale(1);
  ShowCurrentStage();
}

// The stage is on the scoreboard from the serve of 0-0, not only once a point is scored.
void ScoreController::ShowCurrentStage() { ShowStageLabel(GlobalManager::CurrentStage()); }

// Hides all four labels before showing one, so stages never overlap. Ids 0 to 3 run from eighth to
// final, and any other id leaves them all hidden.
void ScoreController::ShowStageLabel(int matchId) {
  const Object* labels[] = {&eighth, &quarter, &semi, &final};
  for (const Object* label : labels) Show(*label, false);
  if (matchId >= 0 && matchId < 4) Show(*labels[matchId], true);
}

// ---- opponent and labels

void ScoreController::OnGetEnemyConfig(CharacterConfig* config) {
  currentEnemy = config;
  // Later opponents are only stored here; their labels wait for Start or OnShowVersus.
  if (GlobalManager::firstMatch) ConfigEnemy(config);
}

void ScoreController::OnShowVersus() {
  ConfigEnemy(currentEnemy);
  ShowCurrentStage();
}

void ScoreController::ConfigEnemy(CharacterConfig* config) {
  if (!config) return;
  OpponentInfo opponent = GlobalManager::DescribeOpponent(config);
  // The name appears in several panels, those for winning and losing among them, so all are filled
  // together.
  for (const Text* text : {&enemyName, &enemyNameLose, &enemyNameOpacityWin, &enemyNameOpacityLose}) SetText(*text, opponent.name);
  if (enemyFlag) enemyFlag->sprite = LoadRoundPicture(opponent.portrait);
}

// Static, so callers need no reference to the score keeper; with none in the scene the picture is
// dropped.
void ScoreController::SetPlayerPortrait(std::shared_ptr<engine::Sprite> sprite) {
  auto* score = engine::Engine::Current().FindObjectOfType<ScoreController>();
  if (score && score->playerFlag) score->playerFlag->sprite = std::move(sprite);
}

void ScoreController::ActiveWinLabel(const TournamentWin& t) {
  Show(winTournamentLabel, true);
  if (_trophyImage) _trophyImage->sprite = LoadPicture(t.trophySprite);
  if (t.wonInFinal) {
    const int id = t.tournamentId;
    // Ids up to 3 take the bronze side, 4 to 7 the silver, and higher ones the gold.
    if (sideTrophyImage) sideTrophyImage->sprite = id <= 3 ? _bronzeSide : id <= 7 ? _silverSide : _goldSide;
    // The place within each group of four decides which pieces show: none for the first two, the
    // bottom for the third, both for the fourth. Id 6 gives 6 % 4 = 2, so a silver side is set but
    // stays hidden and the bottom shows; id 7 shows both.
    switch (id % 4) {
      case 0:
      case 1:
        Show(sideTrophy, false);
        Show(bottomTrophy, false);
        break;
      case 2:
        Show(sideTrophy, false);
        Show(bottomTrophy, true);
        break;
      default:
        Show(sideTrophy, true);
        Show(bottomTrophy, true);
        break;
    }
  }
  // Ids count from 0 and the label from 1, so id 6 reads as 7.
  SetText(_textTour, fmt::format("{0}", t.tournamentId + 1));
  SetText(_rewardText, std::to_string(t.reward));
}

// ---- small helpers

void ScoreController::SetText(const Text& text, const std::string& value) {
  // Labels, like the objects and animators below, are optional: an unset one is skipped, so a
  // scene may leave some out.
  if (text) text->SetText(value);
}

void ScoreController::Show(const Object& object, bool visible) {
  if (object) object->SetActive(visible);
}

void ScoreController::Trigger(const engine::Ref<engine::Animator>& animator) {
  if (animator) animator->SetTrigger("win");
}

// ---- the match ball

void ScoreController::BallAfterPoint(bool playerServes, bool enemyServes) {
  BallBehaviour* ball = BallBehaviour::instance;
  if (ball) ball->AfterPoint(playerServes, enemyServes);
}

void ScoreController::BallAtMatchEnd() {
  if (BallBehaviour* ball = BallBehaviour::instance) ball->HoldShots();
}

void ScoreController::BallReset() {
  if (BallBehaviour* ball = BallBehaviour::instance) ball->ResetBall();
}

void ScoreController::ReactiveInput() {
  // Tested again because this runs half a second after RepeatFailedServe made its own check.
  if (_inputManager) _inputManager->ActiveSwipe();
}
