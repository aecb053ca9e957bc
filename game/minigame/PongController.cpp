/*
 * Drives the bonus stage by events alone, without a per-frame update. The start event asks for the
 * first kick, each kick costs a chance, and the ball's two endings feed the counts. Both endings
 * go through ResetToStrike to CheckReset, which either asks for another kick or ends the game.
 * Once ended_ is set, late kick and ball events are ignored.
 */
#include "game/minigame/PongController.h"

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/utilities/ExtensionMethods.h"
#include "game/framework/utilities/GenericCoroutines.h"
#include "game/match/GameData.h"
#include "game/match/GameManager.h"
#include "game/match/GlobalManager.h"
#include "game/match/InputManager.h"
#include "game/minigame/PongBall.h"
#include "game/minigame/PongBarrel.h"

namespace {
using Self = PongController;
using D0 = engine::Delegate<void()>;
using Coroutines = Tarnel::Utilities::GenericCoroutines;

// Also drops references that have gone empty, so an empty list means that no barrel is left.
void Remove(std::vector<engine::Ref<PongBarrel>>& list, PongBarrel* barrel) {
  std::erase_if(list, [barrel](const engine::Ref<PongBarrel>& b) { return !b || b.Get() == barrel; });
}
}  // namespace

void PongController::Awake() {
  instance = this;
  gameData = GlobalManager::GetGameData();
  if (!gameData) gameData = std::make_shared<GameData>();
  // The rectangle's y and height run along world z. A court of 7.5 by 16 gives x from -3.75, z
  // from 0.5, width 7.5 and height 8.
  courtBounds = engine::Rect(-gameData->courtXSize / 2, 0.5f, gameData->courtXSize, gameData->courtZSize / 2);
  Subscribe(true);
  barrelsHitted = {{PongBarrelTypes::red, 0}, {PongBarrelTypes::golden, 0}};
  // The barrels keep their set of places but swap them at random on every visit.
  std::erase_if(barrels, [](const engine::Ref<PongBarrel>& b) { return !b; });
  // The positions are copied out before a barrel moves, since SetPosition would otherwise
  // overwrite places still to be handed out. Only the places are shuffled; the barrels keep their
  // order and their coins.
  std::vector<engine::Vector3> places;
  for (const auto& b : barrels) places.push_back(b->transform().position());
  Tarnel::Utilities::ExtensionMethods::Shuffle(places);
  barrelsPositions.clear();
  for (size_t i = 0; i < barrels.size(); ++i) {
    barrels[i]->transform().SetPosition(places[i]);
    barrelsPositions.push_back(barrels[i]);
  }
}

void PongController::Start() {
  GlobalManager::RaiseLevelLoaded();
  // PongUI subscribes in its own Awake, so sending this from Awake here could come before it
  // listens.
  onChancesChange.Invoke(chances);
}

void PongController::OnDestroy() {
  Subscribe(false);
  // If another controller has already taken over instance, its list of barrels must survive the
  // end of this one.
  if (instance == this) {
    instance = nullptr;
    barrelsPositions.clear();
  }
}

void PongController::Subscribe(bool on) {
  // Makes a repeated call with the same value harmless, so no handler is added twice and a kick
  // cannot cost two chances.
  if (on == subscribed_) return;
  subscribed_ = on;
  const D0 start = D0::Bind<&Self::OnGameStart>(this), ground = D0::Bind<&Self::OnBallHitGround>(this);
  const auto cup = engine::Delegate<void(PongBarrel*)>::Bind<&Self::OnBallHitInsideCup>(this);
  if (on) {
    GlobalManager::onGameStart += start;
    GlobalManager::onPlayerHitBall.Insert(engine::Delegate<void(engine::Vector2, float)>::Bind<&Self::OnPlayerHitBall>(this),
                                          this, 0);
    PongBall::onBallHitGround += ground;
    PongBall::onBallInsideCup += cup;
  } else {
    GlobalManager::onGameStart -= start;
    GlobalManager::onPlayerHitBall.Remove(engine::Delegate<void(engine::Vector2, float)>::Bind<&Self::OnPlayerHitBall>(this));
    PongBall::onBallHitGround -= ground;
    PongBall::onBallInsideCup -= cup;
  }
}

void PongController::OnGameStart() {
  // One start per visit: a second announcement must not hand out another kick mid-flight.
  if (started_) return;
  started_ = true;
  if (GameManager::Instance) GameManager::Instance->EnableGame();
  PutToKick.Invoke();
  InputManager::RaiseSetEnable(true);
}

void PongController::OnPlayerHitBall(engine::Vector2, float) {
  if (ended_) return;
  // The chance goes at the kick, not at the landing. After the fifth of five kicks chances is 0
  // while the ball is still flying, and it can still score before CheckReset looks.
  chances -= 1;
  onChancesChange.Invoke(chances);
}

void PongController::OnBallHitGround() {
  if (ended_) return;
  ballsMissed += 1;
  ResetToStrike();
}

void PongController::OnBallHitInsideCup(PongBarrel* barrel) {
  if (ended_ || !barrel) return;
  barrelsHitted[barrel->type] += 1;
  coinsEarned += barrel->coins;
  // The barrel leaves both lists now although its object stays for 3 s, so aiming skips it and
  // CheckReset, 0.5 s later, no longer counts it.
  Remove(barrels, barrel);
  Remove(barrelsPositions, barrel);
  barrel->PlayDisappearAnimation();
  // A reference, not a raw pointer, goes into the delayed call, because the object may be gone by
  // then. The 3 s outlast both the 1.2 s label and the 0.6 s sinking.
  engine::Ref<engine::SceneObject> gone(&barrel->Object());
  Coroutines::DoAfterTime(kBarrelRemoveSeconds, D0::FromCallable([gone] {
                            if (gone) engine::Destroy(gone.Get());
                          }),
                          this);
  ResetToStrike();
}

void PongController::ResetToStrike() { Coroutines::DoAfterTime(kSettleSeconds, D0::Bind<&Self::CheckReset>(this), this); }

void PongController::CheckReset() {
  if (ended_) return;
  if (chances <= 0 || barrels.empty()) {
    // An empty list wins over spent chances: clearing the last barrel with the last kick is a win.
    OnEnd(barrels.empty());
    return;
  }
  PutToKick.Invoke();
}

void PongController::OnEnd(bool isWin) {
  // Set before the events below, so a listener that asks ended() already gets true.
  ended_ = true;
  InputManager::RaiseSetEnable(false);
  if (GameManager::Instance) GameManager::Instance->DisableGame();
  engine::Console::Log(isWin ? "Pong: every barrel is down" : "Pong: no kicks left");
  onGameEnd.Invoke(barrelsHitted, ballsMissed, coinsEarned, isWin);
  GlobalManager::firstMatch = false;
}
