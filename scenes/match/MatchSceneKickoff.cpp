#include "scenes/match/MatchSceneKickoff.h"

#include "engine/core/Console.h"
#include "scenes/GameAssets.h"
#include "game/match/GlobalManager.h"
#include "game/progression/LevelManager.h"
#include "game/progression/TournamentsConfig.h"

namespace netkick::scenes {

void MatchSceneKickoff::Awake() { GlobalManager::setMatch += engine::Delegate<void()>::Bind<&MatchSceneKickoff::OnSetMatch>(this); }

void MatchSceneKickoff::OnDestroy() {
  GlobalManager::setMatch -= engine::Delegate<void()>::Bind<&MatchSceneKickoff::OnSetMatch>(this);
}

void MatchSceneKickoff::Start() { StartRoutine(SetUpIfAlone()); }

// The level flow sets a scene it loaded up at the end of the scene's first frame; its wait was
// queued before this one.
engine::Routine MatchSceneKickoff::SetUpIfAlone() {
  co_await engine::Wait::EndOfFrame{};
  if (matchSet_) co_return;
  LevelManager* flow = LevelManager::Instance;
  if (flow && !LevelManager::Career().currentMatch && flow->config) LevelManager::SetCurrentMatch(flow->config->CheckLastClearedMatch(), flow->config);
  if (flow && LevelManager::Career().currentMatch) {
    flow->OnLoadScene();
    co_return;
  }
  // No career here (a test, a developer's scene switch): the career's first opponent is played.
  CharacterConfig* opponent = nullptr;
  if (TournamentsConfig* career = GameAssets::Loaded() ? GameAssets::tournaments() : nullptr)
    if (!career->tournaments.empty() && !career->tournaments.front()->matches.empty())
      opponent = career->tournaments.front()->matches.front().characterConfig;
  engine::Console::Warning(opponent ? "Match scene: no career match to play; the career's first opponent is played"
                                    : "Match scene: no career match to play; the match starts without an opponent's data");
  GlobalManager::setMatch.Invoke();
  GlobalManager::onGetEnemyConfig.Invoke(opponent);
}

}  // namespace netkick::scenes
