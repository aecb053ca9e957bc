/*
 * Keeps two flags, live play and who serves, up to date purely by listening to match events. Awake
 * claims the single Instance, Start subscribes, and OnDestroy undoes both. Scoring picks the next
 * server, and that choice decides which later event makes play live again; wins, losses and ground
 * hits end it.
 */
#include "game/match/GameManager.h"

#include "engine/core/Engine.h"
#include "game/match/GlobalManager.h"

namespace {
using Self = GameManager;
using D0 = engine::Delegate<void()>;
using DB = engine::Delegate<void(bool)>;
}  // namespace

void GameManager::Awake() {
  if (Instance && Instance != this) {
    // This mark keeps Start from subscribing an extra instance, which would otherwise handle every
    // event alongside the first.
    duplicate_ = true;
    engine::Destroy(&Object());
    return;
  }
  Instance = this;
}

void GameManager::Start() {
  if (duplicate_ || subscribed_) return;
  subscribed_ = true;
  GlobalManager::OnMatchStart += D0::Bind<&Self::EnableGame>(this);
  GlobalManager::OnRoundTransitionEnd += D0::Bind<&Self::EnableGame>(this);
  GlobalManager::OnEnemyHitBallServing += D0::Bind<&Self::EnableGameThroughEnemyServe>(this);
  GlobalManager::onPlayerWin += D0::Bind<&Self::DisableGame>(this);
  GlobalManager::onPlayerLose += D0::Bind<&Self::DisableGame>(this);
  GlobalManager::onBallHitGround += engine::Delegate<void(BallBehaviour*)>::Bind<&Self::DisableGameOnBall>(this);
  GlobalManager::onPlayerScore += DB::Bind<&Self::PlayerScored>(this);
  GlobalManager::onEnemyScore += DB::Bind<&Self::EnemyScored>(this);
  GlobalManager::onTutorialServeFailed += D0::Bind<&Self::ResetDataTutorialFailed>(this);
  engine::SceneManager::sceneLoaded += engine::Delegate<void(engine::Scene&, engine::LoadSceneMode)>::Bind<&Self::ResetData>(this);
}

void GameManager::OnDestroy() {
  // A destroyed duplicate must not clear the pointer to the instance still in use.
  if (Instance == this) Instance = nullptr;
  if (!subscribed_) return;
  // This list must mirror the one in Start: the events are static and outlive this object, so a
  // binding left behind would call into freed memory.
  GlobalManager::OnMatchStart -= D0::Bind<&Self::EnableGame>(this);
  GlobalManager::OnRoundTransitionEnd -= D0::Bind<&Self::EnableGame>(this);
  GlobalManager::OnEnemyHitBallServing -= D0::Bind<&Self::EnableGameThroughEnemyServe>(this);
  GlobalManager::onPlayerWin -= D0::Bind<&Self::DisableGame>(this);
  GlobalManager::onPlayerLose -= D0::Bind<&Self::DisableGame>(this);
  GlobalManager::onBallHitGround -= engine::Delegate<void(BallBehaviour*)>::Bind<&Self::DisableGameOnBall>(this);
  GlobalManager::onPlayerScore -= DB::Bind<&Self::PlayerScored>(this);
  GlobalManager::onEnemyScore -= DB::Bind<&Self::EnemyScored>(this);
  GlobalManager::onTutorialServeFailed -= D0::Bind<&Self::ResetDataTutorialFailed>(this);
  engine::SceneManager::sceneLoaded -= engine::Delegate<void(engine::Scene&, engine::LoadSceneMode)>::Bind<&Self::ResetData>(this);
}

void GameManager::EnableGame() {
  // The match start and the end of a transition open play only when the user serves. On the
  // opponent's serve play stays closed until OnEnemyHitBallServing arrives.
  if (_isPlayerServing) _isGamePlaying = true;
}
void GameManager::EnableGameThroughEnemyServe() {
  if (!_isPlayerServing) _isGamePlaying = true;
}
void GameManager::DisableGame() { _isGamePlaying = false; }
void GameManager::DisableGameOnBall(BallBehaviour*) { _isGamePlaying = false; }
// The side that scores serves next; whether the ball was inside the court makes no difference
// here.
void GameManager::PlayerScored(bool) { _isPlayerServing = true; }
void GameManager::EnemyScored(bool) { _isPlayerServing = false; }
void GameManager::ResetDataTutorialFailed() {
  // A failed tutorial serve reopens play at once with the user serving, without waiting for a
  // transition to end.
  _isGamePlaying = true;
  _isPlayerServing = true;
}
void GameManager::ResetData(engine::Scene&, engine::LoadSceneMode) {
  // Each scene load returns to the initial state: play closed and the user serving, so
  // OnMatchStart can open it.
  _isGamePlaying = false;
  _isPlayerServing = true;
}
