/*
 * Starts a match as soon as the scene runs by raising the hub's events in a fixed order, and
 * treats a win by either side as the signal to play again. The replay is a plain reload of the
 * scene, so its next start begins the cycle anew. The events are static and outlive this
 * component, which is why OnDestroy removes the same two bindings that Start adds.
 */
#include "scenes/characters/RallyTestDirector.h"

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/match/BallBehaviour.h"
#include "game/match/GlobalManager.h"

namespace netkick::scenes {
namespace {
using Self = RallyTestDirector;
using D0 = engine::Delegate<void()>;
}  // namespace

void RallyTestDirector::Start() {
  GlobalManager::onPlayerWin += D0::Bind<&Self::OnMatchEnd>(this);
  GlobalManager::onPlayerLose += D0::Bind<&Self::OnMatchEnd>(this);
  // The level flow's scene-loaded call, the versus screen's start, the end of the camera intro.
  GlobalManager::setMatch.Invoke();
  GlobalManager::onGameStart.Invoke();
  if (BallBehaviour* ball = BallBehaviour::instance) {
    ball->OpenPlay();
    ball->MarkFirstLoad();
  }
  GlobalManager::OnMatchStart.Invoke();
}

void RallyTestDirector::OnDestroy() {
  GlobalManager::onPlayerWin -= D0::Bind<&Self::OnMatchEnd>(this);
  GlobalManager::onPlayerLose -= D0::Bind<&Self::OnMatchEnd>(this);
}

void RallyTestDirector::OnMatchEnd() { StartRoutine(PlayAgain()); }

engine::Routine RallyTestDirector::PlayAgain() {
  co_await engine::Wait::Seconds(restartAfter);
  engine::Console::Log("Rally test: a new match");
  // Reloads whichever scene holds this director; the fixed name serves only when its object
  // belongs to no scene.
  engine::Engine::Current().scenes().LoadScene(Object().scene() ? Object().scene()->name() : "RallyTest");
}

}  // namespace netkick::scenes
