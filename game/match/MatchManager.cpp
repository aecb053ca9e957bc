/*
 * Runs the rules side of a rally by listening to GlobalManager's events and raising its own. A
 * swipe from InputManager goes out again as onPlayerThrowBall, and a ball on the ground becomes a
 * point through DecidePoint, which is sent on as onPlayerScore or onEnemyScore; ScoreController
 * does the counting. The court rectangle, match state and player config are static, so other
 * classes read them without an instance. Awake must run before Start, since Start announces the
 * config that Awake stores.
 */
#include "game/match/MatchManager.h"

#include "engine/core/SceneObject.h"
#include "game/match/BallBehaviour.h"
#include "game/match/GlobalManager.h"
#include "game/match/InputManager.h"

namespace {
using Self = MatchManager;
}

void MatchManager::Awake() {
  if (!gameData) gameData = GlobalManager::GetGameData();
  // The rectangle is centred on the origin and uses x for width and y for the world's z. A 7.5 by
  // 16 court gives a corner at (-3.75, -8), the same as the default in the header, which stays in
  // force when there is no game data.
  if (gameData)
    courtBounds = engine::Rect(-gameData->courtXSize / 2, -gameData->courtZSize / 2, gameData->courtXSize, gameData->courtZSize);
  GlobalManager::setMatch += engine::Delegate<void()>::Bind<&Self::SetMatch>(this);
  GlobalManager::onGameStart += engine::Delegate<void()>::Bind<&Self::OnGameStart>(this);
  GlobalManager::onPlayerHitBall.Insert(Events<engine::Vector2, float>::Action::Bind<&Self::OnPlayerHitBall>(this), this, 0);
  GlobalManager::onEnemyHitBall += engine::Delegate<void(engine::Vector2, float)>::Bind<&Self::OnEnemyHitBall>(this);
  GlobalManager::onBallHitGround += engine::Delegate<void(BallBehaviour*)>::Bind<&Self::OnBallHitGround>(this);
  GlobalManager::onPlayerWin += engine::Delegate<void()>::Bind<&Self::OnPlayerWon>(this);
  currentPlayerConfig = playerConfig;
  currentMatchState = MatchState::Starting;
}

void MatchManager::Start() {
  InputManager::RaiseSetEnable(false);
  // ScoreController subscribes to this event in its Awake, so the config is sent from Start and
  // not earlier.
  if (onGetPlayerConfig.HasSubscribers()) onGetPlayerConfig.Invoke(currentPlayerConfig);
  GlobalManager::RaiseLevelLoaded();
}

void MatchManager::OnDestroy() {
  GlobalManager::setMatch -= engine::Delegate<void()>::Bind<&Self::SetMatch>(this);
  GlobalManager::onGameStart -= engine::Delegate<void()>::Bind<&Self::OnGameStart>(this);
  GlobalManager::onPlayerHitBall.Remove(Events<engine::Vector2, float>::Action::Bind<&Self::OnPlayerHitBall>(this));
  GlobalManager::onEnemyHitBall -= engine::Delegate<void(engine::Vector2, float)>::Bind<&Self::OnEnemyHitBall>(this);
  GlobalManager::onBallHitGround -= engine::Delegate<void(BallBehaviour*)>::Bind<&Self::OnBallHitGround>(this);
  GlobalManager::onPlayerWin -= engine::Delegate<void()>::Bind<&Self::OnPlayerWon>(this);
  // This one is added in OnGameStart, not in Awake, but must go with the rest so that no delegate
  // to a destroyed object stays behind.
  InputManager::onSwipe -= engine::Delegate<void(engine::Vector2, float)>::Bind<&Self::OnSwipe>(this);
}

void MatchManager::SetMatch() {
  GlobalManager::putPlayerToServe.Trigger();
  InputManager::RaiseSetEnable(false);
}

void MatchManager::OnGameStart() {
  currentMatchState = MatchState::Serving;
  InputManager::RaiseSetEnable(true);
  // One subscription however many times the game starts.
  auto swipe = engine::Delegate<void(engine::Vector2, float)>::Bind<&Self::OnSwipe>(this);
  if (!InputManager::onSwipe.Contains(swipe)) InputManager::onSwipe += swipe;
}

void MatchManager::OnSwipe(engine::Vector2 swipe, float intensity) {
  // Before OnGameStart has set Serving, a swipe is dropped and throws nothing.
  if (currentMatchState == MatchState::Starting) return;
  if (onPlayerThrowBall.HasSubscribers()) onPlayerThrowBall.Invoke(swipe, intensity);
}

void MatchManager::OnPlayerHitBall(engine::Vector2, float) { currentMatchState = MatchState::Play; }
void MatchManager::OnEnemyHitBall(engine::Vector2, float) { currentMatchState = MatchState::Play; }

void MatchManager::OnPlayerWon() {}

// The point's y holds the world's z. Inside the court, a ball down at z = 3 gives {true, true},
// the user's point, and z = -3 gives {false, true}. Outside it, the user gets the point only if
// the opponent struck last.
MatchManager::PointDecision MatchManager::DecidePoint(engine::Vector2 p, Character lastCharacterHit) {
  if (courtBounds.Contains(p)) return {p.y >= 0, true};
  return {lastCharacterHit == Character::Oponnent, false};
}

void MatchManager::OnBallHitGround(BallBehaviour* ball) {
  if (!ball) return;
  engine::Vector3 pos = ball->transform().position();
  // The modifier is static and outlives the rally, so it returns to 1 before the score handlers
  // run and can set up the next serve.
  currentAttackGravityModifier = 1.0f;
  PointDecision d = DecidePoint(engine::Vector2(pos.x, pos.z), ball->LastCharacterHit());
  if (d.toPlayer)
    OnPlayerScore(d.insideCourt);
  else
    OnEnemyScore(d.insideCourt);
}

void MatchManager::OnPlayerScore(bool insideCourt) {
  if (GlobalManager::onPlayerScore.HasSubscribers()) GlobalManager::onPlayerScore.Invoke(insideCourt);
}

void MatchManager::OnEnemyScore(bool insideCourt) {
  if (GlobalManager::onEnemyScore.HasSubscribers()) GlobalManager::onEnemyScore.Invoke(insideCourt);
}

std::string MatchManager::DetectSide(float pos) { return pos > 0 ? "opponent" : "player"; }
