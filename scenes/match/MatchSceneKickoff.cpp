#include "scenes/match/MatchSceneKickoff.h"

#include "engine/core/Component.h"  // before Engine.h, whose templates need it complete
#include "engine/core/Engine.h"
#include "game/match/GlobalManager.h"
#include "game/presentation/MatchPlayLink.h"
#include "game/presentation/cameras/CameraManager.h"
#include "game/presentation/cameras/IntroCameraPlayer.h"

namespace netkick::scenes {

void MatchSceneKickoff::Awake() { GlobalManager::setMatch += engine::Delegate<void()>::Bind<&MatchSceneKickoff::OnSetMatch>(this); }

void MatchSceneKickoff::OnDestroy() {
  GlobalManager::setMatch -= engine::Delegate<void()>::Bind<&MatchSceneKickoff::OnSetMatch>(this);
}

// The level flow sets a loaded match scene up before its components start.
void MatchSceneKickoff::Start() {
  if (!matchSet_) GlobalManager::setMatch.Invoke();
  StartRoutine(Kickoff());
}

engine::Routine MatchSceneKickoff::Kickoff() {
  co_await engine::Wait::Seconds(delay);
  if (IntroCameraPlayer::instance)
    IntroCameraPlayer::Play(engine::Delegate<void()>::Bind<&MatchSceneKickoff::StartGame>(this));
  else
    StartGame();
}

void MatchSceneKickoff::StartGame() {
  if (GlobalManager::onGameStart.HasSubscribers()) GlobalManager::onGameStart.Invoke();
  GlobalManager::firstMatch = false;
  if (auto* cameras = engine::Engine::Current().FindObjectOfType<CameraManager>()) {
    cameras->PlayIntroRoutine({});
    return;
  }
  MatchPlayLink::MarkFirstLoad();
  if (GlobalManager::OnMatchStart.HasSubscribers()) GlobalManager::OnMatchStart.Invoke();
  MatchPlayLink::OpenPlay();
}

}  // namespace netkick::scenes
