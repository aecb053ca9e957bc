/*
 * Turns swipes and taps into serves, strikes and walks, driven by events bound in Awake and
 * released in OnDestroy. Once the ball's target is known, OnBallTargetCalculated allows an attack
 * and starts CheckBallPosition, which waits for the ball to reach z <= 0 and then times the
 * strike. OnSwipe stores the aim in attackAngle and picks a serve, a strike out of a trap or a
 * direct strike; the contact handlers read that aim later when they announce the hit. Both routine
 * handles are stopped before a direct strike is committed, because either could otherwise open the
 * swipe input again.
 */
#include "game/characters/PlayerBehaviour.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/cards/CharacterDataSO.h"
#include "game/characters/CharacterMover.h"
#include "game/characters/StrikeChoice.h"
#include "game/characters/TargetCharacter.h"
#include "game/economy/UpgradeScreen.h"
#include "game/match/BallBehaviour.h"
#include "game/match/GlobalManager.h"
#include "game/match/InputManager.h"
#include "game/match/MatchManager.h"
#include "game/specials/SpecialController.h"

namespace {

using Self = PlayerBehaviour;
using D0 = engine::Delegate<void()>;
using DHit = engine::Delegate<void(engine::Vector2, float)>;
using DPoint = engine::Delegate<void(engine::Vector3)>;
using DBall = engine::Delegate<void(BallBehaviour*)>;
using DUpgrade = engine::Delegate<void(Upgrade)>;
using HitAction = Events<engine::Vector2, float>::Action;
using ServeAction = Events<>::Action;

// Compared with the collider's object name in the trigger handlers, so renaming that object in the
// scene would silently leave inRangeToShoot unset by them.
constexpr const char* kEnemyTargetName = "EnemyTarget";
// Taps this far into the court (and beyond) are on the opponent's side: the character stays.
constexpr float kTapLimitZ = 5;

void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* s = o.Get()) s->SetActive(shown);
}

}  // namespace

// A swipe of (0.5, 0.5) aims at (0.8, 0.85). Sideways the aim may pass the court by 0.05 at either
// edge, so x = 1 gives 1.05 instead of 1.1. The depth runs from 0.625 to 1.1; a backward swipe
// counts as 0.05 and gives the shortest shot.
engine::Vector3 PlayerBehaviour::AimOfSwipe(engine::Vector2 swipe) {
  return {engine::Clamp((1 + swipe.x * 1.2f) * 0.5f, -0.05f, 1.05f), (engine::Clamp(swipe.y, 0.05f, 1) + 1.2f) * 0.5f, 0};
}

// ------------------------------------------------------------------ lifecycle

void PlayerBehaviour::Awake() {
  CharacterBehaviour::Awake();
  InputManager::onClick += DPoint::Bind<&Self::ClickToMove>(this);
  MatchManager::onPlayerThrowBall += DHit::Bind<&Self::OnSwipe>(this);
  GlobalManager::onEnemyHitBall += DHit::Bind<&Self::OnEnemyHitBall>(this);
  GlobalManager::putPlayerToServe.Insert(ServeAction::Bind<&Self::PutPlayerToServe>(this), this, 0);
  GlobalManager::putEnemyToServe.Insert(ServeAction::Bind<&Self::PutEnemyToServe>(this), this, 0);
  // A single slot, not a list: assigning replaces whatever answered before, so the character that
  // woke last is the one asked.
  GlobalManager::GetPlayerPositionInCourt = engine::Delegate<engine::Vector2()>::Bind<&Self::GetPlayerPositionInCourt>(this);
  GlobalManager::onPlayerHitBall.Insert(HitAction::Bind<&Self::EnableClickToMove>(this), this, 0);
  GlobalManager::onPlayerHitBallServing += DHit::Bind<&Self::EnableClickToMove>(this);
  GlobalManager::onBallHitGround += DBall::Bind<&Self::DisableClickToMove>(this);
  SpecialController::incraseSpecialBar += D0::Bind<&Self::CheckSpecialAura>(this);
  UpgradeScreen::onUpgradeBought += DUpgrade::Bind<&Self::SetUpgrade>(this);

  characterConfig = MatchManager::currentPlayerConfig;
  if (CharacterMover* mover = characterMover.Get()) mover->SetCharacterConfig(characterConfig);
  // canAttack starts out false, so this flag is what lets OnSwipe accept the very first swipe, as
  // a serve.
  serving = true;
  if (engine::Animator* a = playerAnimator.Get()) {
    // Switching the animator's object off and on starts its machine afresh.
    engine::SceneObject& o = a->Object();
    // An object that was already off stays off; only one that was on is switched back on.
    bool wasOn = o.activeSelf();
    o.SetActive(false);
    if (wasOn) o.SetActive(true);
  }
  SetShown(arrow, false);
}

void PlayerBehaviour::Start() {
  inputManager = engine::Engine::Current().FindObjectOfType<InputManager>(true);
  // These copy the levels and values out of _charData, which must be set by now. A later change to
  // the character data shows here only after the matching setter is called again.
  SetAccuracyAttribute();
  SetComposure();
  SetRangeCard();
  SetReaction();
}

void PlayerBehaviour::OnDestroy() {
  CharacterBehaviour::OnDestroy();
  // Each delegate is bound afresh and matches the one added in Awake because method and object are
  // the same. An event added there needs its removal here, or it would call into a destroyed
  // character.
  InputManager::onClick -= DPoint::Bind<&Self::ClickToMove>(this);
  MatchManager::onPlayerThrowBall -= DHit::Bind<&Self::OnSwipe>(this);
  GlobalManager::onEnemyHitBall -= DHit::Bind<&Self::OnEnemyHitBall>(this);
  GlobalManager::putPlayerToServe.Remove(ServeAction::Bind<&Self::PutPlayerToServe>(this));
  GlobalManager::putEnemyToServe.Remove(ServeAction::Bind<&Self::PutEnemyToServe>(this));
  // Cleared only while it still holds this object's delegate, so that a character that has taken
  // the slot since keeps its own.
  if (GlobalManager::GetPlayerPositionInCourt == engine::Delegate<engine::Vector2()>::Bind<&Self::GetPlayerPositionInCourt>(this))
    GlobalManager::GetPlayerPositionInCourt = {};
  GlobalManager::onPlayerHitBall.Remove(HitAction::Bind<&Self::EnableClickToMove>(this));
  GlobalManager::onPlayerHitBallServing -= DHit::Bind<&Self::EnableClickToMove>(this);
  GlobalManager::onBallHitGround -= DBall::Bind<&Self::DisableClickToMove>(this);
  SpecialController::incraseSpecialBar -= D0::Bind<&Self::CheckSpecialAura>(this);
  UpgradeScreen::onUpgradeBought -= DUpgrade::Bind<&Self::SetUpgrade>(this);
}

// ------------------------------------------------------------------ attributes and upgrades

bool PlayerBehaviour::HasCharData() {
  if (_charData) return true;
  // Without the user's character data the starting values stand; once said is enough.
  if (!attributesWarned_) engine::Console::Warning("PlayerBehaviour: no character data; the attributes keep their starting values");
  attributesWarned_ = true;
  return false;
}

void PlayerBehaviour::SetAccuracyAttribute() {
  if (!HasCharData()) return;
  accuracy = static_cast<float>(_charData->GetTotalAccuracyLevel());
  accuracyOffset = _charData->GetAccuracyValue();
}

void PlayerBehaviour::SetComposure() {
  if (!HasCharData()) return;
  composure = static_cast<float>(_charData->GetTotalComposureLevel());
  maxComposureLimit = _charData->GetComposureValue();
}

void PlayerBehaviour::SetRangeCard() {
  if (!HasCharData()) return;
  range = static_cast<float>(_charData->GetTotalRangeLevel());
  playerRange = _charData->GetRangeValue();
  // The ring is drawn with the same number that PlayerRange() reports, so what the user sees and
  // what is asked of the character agree.
  if (TargetCharacter* ring = playerTarget.Get()) ring->SetOuterSize(playerRange);
}

void PlayerBehaviour::SetReaction() {
  if (!HasCharData()) return;
  reaction = static_cast<float>(_charData->GetTotalReactionLevel());
  reactionOffset = _charData->GetReactionValue();
}

void PlayerBehaviour::SetUpgrade(Upgrade upgrade) {
  activeUpgrade = upgrade;
  // The mover keeps its own copy of the upgrade; both must be set together.
  if (CharacterMover* mover = characterMover.Get()) mover->activeUpgrade = upgrade;
}

// ------------------------------------------------------------------ serving

void PlayerBehaviour::PutPlayerToServe() {
  MatchManager::currentMatchState = MatchState::Serving;
  InputManager::RaiseSetEnable(true);
  InPositionToServe();
  BallBehaviour* ball = BallBehaviour::instance;
  // Before the ball reports the game as started, the input object is left as it is and only the
  // enable event goes out.
  if (ball && ball->GameStarted())
    if (InputManager* input = inputManager.Get()) input->SetActive(true);
}

void PlayerBehaviour::PutEnemyToServe() { OnGameStart(); }

void PlayerBehaviour::Serve() {
  CharacterBehaviour::Serve();
  // Closes the input behind the serve, so a second swipe is not taken until a later step of the
  // rally opens it again.
  InputManager::RaiseSetEnable(false);
}

void PlayerBehaviour::RaiseHit() { GlobalManager::onPlayerHitBall.Trigger(Aim(), 1.0f); }

void PlayerBehaviour::OnHitBallServing() {
  // A serve raises both events, so listeners of onPlayerHitBall hear about serves too; one that
  // listens to both is called twice for the same hit.
  GlobalManager::onPlayerHitBallServing.Invoke(Aim(), 1.0f);
  RaiseHit();
}

// ------------------------------------------------------------------ swipes and taps

void PlayerBehaviour::OnSwipe(engine::Vector2 swipe, float) {
  if (!canAttack && !serving) return;
  // Stored before any branch, since Aim() reads it when the hit is announced, which may be well
  // after the swipe.
  attackAngle = AimOfSwipe(swipe);
  if (serving) {
    Serve();
    if (BallBehaviour* ball = BallBehaviour::instance) ball->ResetHitCount();
    waitingInput = true;
  } else if (ballControlled && !attacked && controlBall) {
    // The strike out of a trap. Clearing canAttack makes further swipes bounce off the test at the
    // top until Control or the next ball target sets it again.
    InputManager::RaiseSetEnable(false);
    canAttack = false;
    CalculateStrike(ballControlled.Get());
    StartWaitForBallHeight();
  } else {
    // The direct strike. Left running, this timer would end in OnTimeToStrikeFinish and open the
    // input again after the strike had been chosen.
    StopRoutine(timeToStrikeCoroutine);
    OnStrikeChoosed();
  }
  // The contact point is stored relative to the character, so it is turned into world space from
  // where the character stands now. Without a current strike nothing is announced.
  if (const StrikesConfig* s = strike())
    onPositionWhereStrikeWillOccurCalculated.Invoke(transform().TransformPoint(s->ballPositionInAttack), attackAngle);
}

void PlayerBehaviour::ClickToMove(engine::Vector3 courtPosition) {
  // canMoveToPosition is set by either side's hit and cleared when the ball touches the ground, so
  // taps between points do nothing.
  if (GlobalManager::paused || courtPosition.z >= kTapLimitZ || !canMoveToPosition) return;
  Move(courtPosition);
}

void PlayerBehaviour::RemoveClickToMove() { InputManager::onClick -= DPoint::Bind<&Self::ClickToMove>(this); }

void PlayerBehaviour::AddClickToMove() {
  auto h = DPoint::Bind<&Self::ClickToMove>(this);
  // Awake has already subscribed, so a second entry would handle each tap twice.
  if (!InputManager::onClick.Contains(h)) InputManager::onClick += h;
}

void PlayerBehaviour::StopMove() { Move(transform().position()); }

engine::Vector2 PlayerBehaviour::GetPlayerPositionInCourt() const {
  const engine::Rect& court = MatchManager::courtBounds;
  engine::Vector3 p = transform().position();
  // A court without a size yields 0 instead of a division by zero. On a width of 8, x = 2 gives
  // 0.25.
  auto share = [](float v, float size) { return size > 0 ? engine::Clamp01(v / size) : 0.0f; };
  return {share(p.x, court.width), share(p.z, court.height)};
}

// ------------------------------------------------------------------ receiving the opponent's shot

void PlayerBehaviour::OnEnemyHitBall(engine::Vector2, float) {
  ListenToCalculatedPosition();
  canMoveToPosition = true;  // the opponent's hit opens tap-to-move again
}

void PlayerBehaviour::OnBallTargetCalculated(BallBehaviour* ball, engine::Vector3 position, engine::Vector3 velocity,
                                             float timeToHitTarget, bool, bool) {
  canAttack = true;
  waitingToDefend = true;
  waitingInput = true;
  if (!controlBall) {
    if (!ballControlled) ballControlled = BallBehaviour::instance;
    CalculateStrike(ballControlled.Get());
    // Stopped first so that a new target replaces the old wait and two of them never time the same
    // ball.
    StopRoutine(checkBallPosition);
    checkBallPosition = StartRoutine(CheckBallPosition());
  }
  // With swipeEnabledFromAttack the user may swipe while the ball is still on its way; without it
  // CheckBallPosition opens the input once the ball has come over.
  if (swipeEnabledFromAttack) InputManager::RaiseSetEnable(true);
  // The user's character walks to receive even a ball that will land out or in the net.
  CharacterBehaviour::OnBallTargetCalculated(ball, position, velocity, timeToHitTarget, true, false);
}

engine::Routine PlayerBehaviour::CheckBallPosition() {
  co_await engine::Wait::Until([this] {
    BallBehaviour* ball = Ball();
    // A ball that has gone ends the wait as well, so the routine cannot hang; the code below
    // therefore has to cope with a null ball.
    return !ball || ball->transform().position().z <= 0;
  });
  // Read again after the wait, because a trap may have begun or the input may have been settled
  // while the ball was in flight.
  if (!controlBall && waitingInput) {
    if (!ballControlled) ballControlled = BallBehaviour::instance;
    GlobalManager::onCharacterInPositionToParry.Invoke(character);
    auto onTime = Action::Bind<&Self::OnTimeToStrikeFinish>(this);
    StopRoutine(timeToStrikeCoroutine);
    if (calculateStrikeBefore) {
      CalculateStrike(ballControlled.Get());
      if (const StrikesConfig* s = strike())
        StartHeightTimer(timeToStrikeCoroutine, s->timeBallFallInAttack, s->ballPositionInAttack.y, onTime);
    } else {
      BallBehaviour* b = Ball();
      // Without a ball each height counts as reached at once, which leaves the strikes ranked by
      // their lead time alone.
      auto last = StrikeChoice::LastAvailable(strikesConfig, [b](float h) { return b ? b->GetTimeRemaningToHeight(h) : 0.0f; });
      if (last)
        StartHeightTimer(timeToStrikeCoroutine, last->timeBallFallInAttack, 0, onTime);
      else
        engine::Console::Warning("PlayerBehaviour: no strike other than a Volley to time the strike with");
    }
  }
  // Outside the condition above, so the input opens here even when no strike timer was started.
  if (!swipeEnabledFromAttack) InputManager::RaiseSetEnable(true);
}

void PlayerBehaviour::OnTimeToStrikeFinish() {
  StopRoutine(timeToStrikeCoroutine);
  // With the ball trapped, time running out ends the input in progress; otherwise this is the
  // moment at which the user is given the input.
  if (controlBall) {
    GlobalManager::RaiseForceInputEnd();
    return;
  }
  GlobalManager::onFreezeOnTutorial.Invoke();
  InputManager::RaiseSetEnable(true);
}

void PlayerBehaviour::CalculateStrike(BallBehaviour*) {
  // The ball is not consulted: the user's strike is the list's first Volley. With none in the list
  // the current strike becomes empty, and the code that uses strike() has to check for that.
  currentStrikeConfig = StrikeChoice::FirstVolley(strikesConfig);
  if (!currentStrikeConfig) engine::Console::Warning("PlayerBehaviour: no Volley in the strike list; the user cannot strike");
}

void PlayerBehaviour::OnStrikeChoosed() {
  if (!ballControlled) ballControlled = BallBehaviour::instance;
  // The base class must not find this wait still pending: it could start the strike timer anew and
  // reopen the input closed below.
  StopRoutine(checkBallPosition);
  CharacterBehaviour::OnStrikeChoosed();
  InputManager::RaiseSetEnable(false);
}

void PlayerBehaviour::OnTimeToParryFinish() {
  InputManager::RaiseSetEnable(false);
  CharacterBehaviour::OnTimeToParryFinish();
}

void PlayerBehaviour::Control(Controlls control, Attacks attack) {
  // A trapped ball waits for the user's swipe, so the input opens, and canAttack lets OnSwipe take
  // it.
  if (controlBall) InputManager::RaiseSetEnable(true);
  canAttack = true;
  CharacterBehaviour::Control(control, attack);
}

void PlayerBehaviour::OnBallPassedAttackPoint() {
  InputManager::RaiseSetEnable(false);
  engine::Console::Log("Passed");
  CharacterBehaviour::OnBallPassedAttackPoint();
}

// ------------------------------------------------------------------ contact

void PlayerBehaviour::OnAttackHitBall() {
  BallBehaviour* ball = BallBehaviour::instance;
  // Only logged: the hit goes ahead at whatever distance.
  if (ball && !ball->CloseEnoughtToShoot() && !inRangeToShoot) engine::Console::Log("Too far to shoot!");
  // The praise is asked for the count before this hit and again after it (each asking counts).
  GlobalManager::onPraiseShown.Invoke(ballsHitted);
  GlobalManager::onPraiseCounted.Invoke(ballsHitted);
  CharacterBehaviour::OnAttackHitBall();
  GlobalManager::onPlayerAttack.Invoke();
  GlobalManager::onPraiseShown.Invoke(ballsHitted);
  if (!ballControlled) ballControlled = BallBehaviour::instance;
  RaiseHit();
  // Asked after the hit was announced, so the aura reflects what the listeners of onPlayerHitBall
  // have changed.
  CheckSpecialAura();
  if (ball) ball->CountHit();
  GlobalManager::onPraiseCounted.Invoke(ballsHitted);
}

void PlayerBehaviour::CheckSpecialAura() {
  // The query may be unbound, and calling it has to wait for that test; unbound means no aura.
  bool next = SpecialController::willEnableSpecialInNextHit && SpecialController::willEnableSpecialInNextHit();
  SetShown(specialAura, next);
}

// ------------------------------------------------------------------ ends of points and matches

void PlayerBehaviour::OnBallHitGround(BallBehaviour* ball) {
  SetShown(specialAura, false);
  InputManager::RaiseSetEnable(false);
  CharacterBehaviour::OnBallHitGround(ball);
}

void PlayerBehaviour::HideAuraAndMeter() {
  SetShown(specialAura, false);
  SetShown(specialController, false);
}

void PlayerBehaviour::OnPlayerWin() {
  HideAuraAndMeter();
  CharacterBehaviour::OnPlayerWin();
  SetShown(victoryParticle, true);
}

void PlayerBehaviour::OnPlayerLose() {
  HideAuraAndMeter();
  CharacterBehaviour::OnPlayerLose();
}

// ------------------------------------------------------------------ the range trigger and the ball's questions

void PlayerBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (other.Object().name() == kEnemyTargetName) inRangeToShoot = true;
}
// Repeating the entry while inside restores the flag if SetInRangeToShoot(false) has cleared it in
// the meantime.
void PlayerBehaviour::OnTriggerStay(engine::Collider& other) { OnTriggerEnter(other); }
void PlayerBehaviour::OnTriggerExit(engine::Collider& other) {
  if (other.Object().name() == kEnemyTargetName) inRangeToShoot = false;
}

engine::Vector3 PlayerBehaviour::CharacterPosition() const { return transform().position(); }

engine::Transform* PlayerBehaviour::FeetPosition() const {
  engine::SceneObject* f = feetPosition.Get();
  // Null when no feet object is assigned, so callers must check.
  return f ? &f->transform() : nullptr;
}

void PlayerBehaviour::ChooseRingColor(int code) {
  if (TargetCharacter* ring = playerTarget.Get()) ring->ChooseColor(code);
}
