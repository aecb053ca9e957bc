#include "scenes/match/CourtTestDirector.h"

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "game/match/BallBehaviour.h"
#include "game/match/GameManager.h"
#include "game/match/GlobalManager.h"
#include "game/match/InputManager.h"

namespace netkick::scenes {
namespace {
using Self = CourtTestDirector;
using DBool = engine::Delegate<void(bool)>;
}  // namespace

void CourtTestDirector::Start() {
  GlobalManager::onPlayerScore += DBool::Bind<&Self::OnPlayerScore>(this);
  GlobalManager::onEnemyScore += DBool::Bind<&Self::OnEnemyScore>(this);
  // The level flow's scene-loaded call, the versus screen's start and the end of the camera intro.
  GlobalManager::setMatch.Invoke();
  GlobalManager::onGameStart.Invoke();
  if (BallBehaviour* ball = BallBehaviour::instance) {
    ball->AfterPoint(true, false);  // as the score keeper leaves it before each of the user's serves
    ball->OpenPlay();
    ball->MarkFirstLoad();
  }
  GlobalManager::OnMatchStart.Invoke();
}

void CourtTestDirector::OnDestroy() {
  GlobalManager::onPlayerScore -= DBool::Bind<&Self::OnPlayerScore>(this);
  GlobalManager::onEnemyScore -= DBool::Bind<&Self::OnEnemyScore>(this);
}

void CourtTestDirector::OnPlayerScore(bool insideCourt) {
  ++playerPoints;
  AfterPoint("you", insideCourt);
}

void CourtTestDirector::OnEnemyScore(bool insideCourt) {
  ++enemyPoints;
  AfterPoint("the opponent", insideCourt);
}

void CourtTestDirector::AfterPoint(const char* side, bool insideCourt) {
  engine::Console::Log(fmt::format("Court test: point to {} ({}); {} - {}", side, insideCourt ? "in" : "out",
                                   playerPoints, enemyPoints));
  StopRoutine(serve_);
  serve_ = StartRoutine(ServeAgain());
}

engine::Routine CourtTestDirector::ServeAgain() {
  co_await engine::Wait::Seconds(pauseAfterPoint);
  if (BallBehaviour* ball = BallBehaviour::instance) {
    ball->AfterPoint(true, false);
  }
  // With no opponent the user serves every point.
  if (GameManager::Instance) GameManager::Instance->_isPlayerServing = true;
  GlobalManager::putPlayerToServe.Trigger();
  InputManager::RaiseSetEnable(true);
  GlobalManager::OnRoundTransitionEnd.Invoke();
}

}  // namespace netkick::scenes
