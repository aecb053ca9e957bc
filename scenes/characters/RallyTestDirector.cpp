#include "scenes/characters/RallyTestDirector.h"

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "game/match/BallBehaviour.h"
#include "game/match/GameManager.h"
#include "game/match/GlobalManager.h"
#include "game/match/InputManager.h"

namespace netkick::scenes {
namespace {
using Self = RallyTestDirector;
using DBool = engine::Delegate<void(bool)>;
}  // namespace

void RallyTestDirector::Start() {
  GlobalManager::onPlayerScore += DBool::Bind<&Self::OnPlayerScore>(this);
  GlobalManager::onEnemyScore += DBool::Bind<&Self::OnEnemyScore>(this);
  // The level flow's scene-loaded call, the versus screen's start and the end of the camera intro.
  GlobalManager::setMatch.Invoke();
  GlobalManager::onGameStart.Invoke();
  if (BallBehaviour* ball = BallBehaviour::instance) {
    ball->gameStarted = true;
    ball->canShoot = true;
    ball->firstLoad = true;
  }
  GlobalManager::OnMatchStart.Invoke();
}

void RallyTestDirector::OnDestroy() {
  GlobalManager::onPlayerScore -= DBool::Bind<&Self::OnPlayerScore>(this);
  GlobalManager::onEnemyScore -= DBool::Bind<&Self::OnEnemyScore>(this);
}

void RallyTestDirector::OnPlayerScore(bool insideCourt) { AfterPoint(true, insideCourt); }
void RallyTestDirector::OnEnemyScore(bool insideCourt) { AfterPoint(false, insideCourt); }

// What the score keeper does with a point: the running swipe ends, the ball is reset and the
// side that won the point serves after the round's pause.
void RallyTestDirector::AfterPoint(bool toPlayer, bool insideCourt) {
  (toPlayer ? playerPoints : enemyPoints) += 1;
  engine::Console::Log(fmt::format("Rally test: point to {} ({}); {} - {}", toPlayer ? "you" : "the opponent",
                                   insideCourt ? "in" : "out", playerPoints, enemyPoints));
  InputManager::RaiseForceInputEnd();
  if (BallBehaviour* ball = BallBehaviour::instance) {
    ball->ResetBall();
    ball->canShoot = false;
    if (toPlayer) {
      ball->isPlayer = true;
    } else {
      ball->enemyServing = true;
      ball->SetScored();
    }
  }
  engine::Time::SetTimeScale(1);
  StopRoutine(serve_);
  serve_ = StartRoutine(ServeNext(toPlayer));
}

engine::Routine RallyTestDirector::ServeNext(bool playerServes) {
  co_await engine::Wait::Seconds(pauseAfterPoint);
  if (playerServes) {
    GlobalManager::putPlayerToServe.Trigger();
  } else {
    GlobalManager::putEnemyToServe.Trigger();
  }
  GlobalManager::OnRoundTransitionEnd.Invoke();
}

}  // namespace netkick::scenes
