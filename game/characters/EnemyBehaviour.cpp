/*
 * Runs the opponent on court: it wears the current config's model, meets the user's shot, hits
 * back and serves. OnPlayerHitBall makes it listen for the ball's computed target, and
 * OnBallTargetCalculated then either waits for the ball to come within reach and traps it, or
 * draws a strike and arms the parry at once. OnAttackHitBall picks the aim, announces the hit and
 * sends the opponent to a new spot. The trap wait, the move after a hit and the serve each keep a
 * routine handle, so a newer one replaces the older.
 */
#include "game/characters/EnemyBehaviour.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/characters/CharacterConfig.h"
#include "game/characters/CharacterMover.h"
#include "game/characters/CharacterPrefab.h"
#include "game/characters/EnemyShotAim.h"
#include "game/characters/StrikeChoice.h"
#include "game/match/BallBehaviour.h"
#include "game/match/GlobalManager.h"
#include "game/match/InputManager.h"
#include "game/match/MatchManager.h"
#include "game/specials/SpecialController.h"

namespace {

using Self = EnemyBehaviour;
using D0 = engine::Delegate<void()>;
using DConfig = engine::Delegate<void(CharacterConfig*)>;
using HitAction = Events<engine::Vector2, float>::Action;
using ServeAction = Events<>::Action;

}  // namespace

// ------------------------------------------------------------------ lifecycle

void EnemyBehaviour::Awake() {
  CharacterBehaviour::Awake();
  instance = this;
  subscriptions_ += GlobalManager::onGetEnemyConfig.Subscribe(DConfig::Bind<&Self::OnGetCharacterConfig>(this));
  // These three are inserted directly instead of being kept in subscriptions_, so OnDestroy must
  // remove each with an equal binding. One added here needs its line there.
  GlobalManager::onPlayerHitBall.Insert(HitAction::Bind<&Self::OnPlayerHitBall>(this), this, 0);
  GlobalManager::putPlayerToServe.Insert(ServeAction::Bind<&Self::PutPlayerToServe>(this), this, 0);
  GlobalManager::putEnemyToServe.Insert(ServeAction::Bind<&Self::PutEnemyToServe>(this), this, 0);
  // Subscribed here because the object is switched off at the end of Awake and these two events
  // are what switch it on.
  subscriptions_ += GlobalManager::onShowVersus.Subscribe(D0::Bind<&Self::OnShowVersus>(this));
  subscriptions_ += GlobalManager::onGameStart.Subscribe(D0::Bind<&Self::OnEnableObject>(this));
  // Out of sight until the versus screen shows it or the game starts.
  Object().SetActive(false);
}

void EnemyBehaviour::OnEnable() {
  // The ball looks for its opponent when it starts, while this one is still switched off.
  if (BallBehaviour* b = BallBehaviour::instance) b->KnowOpponent(this);
  // The rest runs on the first enabling only, so switching the object off and on neither rebuilds
  // the model nor subscribes FixAnimation again.
  if (enabledBefore_) return;
  enabledBefore_ = true;
  // With no config received yet this only logs a warning, and OnShowVersus tries again.
  ConfigCharacter(currentEnemyConfig);
  subscriptions_ += GlobalManager::onTapToPlay.Subscribe(D0::Bind<&Self::FixAnimation>(this));
  StartRoutine(FixAnimationLater());
}

engine::Routine EnemyBehaviour::FixAnimationLater() {
  co_await engine::Wait::Seconds(1);
  FixAnimation();
}

void EnemyBehaviour::OnDestroy() {
  CharacterBehaviour::OnDestroy();
  // Another opponent may have taken over the instance since, and it must not be cleared.
  if (instance == this) instance = nullptr;
  GlobalManager::onPlayerHitBall.Remove(HitAction::Bind<&Self::OnPlayerHitBall>(this));
  GlobalManager::putPlayerToServe.Remove(ServeAction::Bind<&Self::PutPlayerToServe>(this));
  GlobalManager::putEnemyToServe.Remove(ServeAction::Bind<&Self::PutEnemyToServe>(this));
}

void EnemyBehaviour::Update() {
  // The trap wait compares this distance with the character's range, so it is refreshed every
  // frame. It is a straight line and counts the ball's height.
  if (engine::SceneObject* b = ball.Get())
    distance = glm::distance(transform().position(), b->transform().position());
  else
    CharacterBehaviour::Update();
}

void EnemyBehaviour::OnAnimationEvent(const std::string& name) {
  if (name == "OnFinishControl")
    OnFinishControl();
  else
    CharacterBehaviour::OnAnimationEvent(name);
}

// ------------------------------------------------------------------ the model

void EnemyBehaviour::OnGetCharacterConfig(CharacterConfig* config) {
  characterConfig = config;
  // Marks the worn model as outdated. Outside the first match the new one is not built here but
  // when the versus screen shows.
  characterConfigured = false;
  currentEnemyConfig = config;
  if (GlobalManager::firstMatch) ConfigCharacter(config);
}

void EnemyBehaviour::OnShowVersus() {
  OnEnableObject();
  FixAnimation();
  // The first enabling may already have dressed the opponent; the flag keeps the model from being
  // built twice.
  if (!characterConfigured) ConfigCharacter(characterConfig);
}

void EnemyBehaviour::OnEnableObject() {
  if (!Object().activeSelf()) Object().SetActive(true);
}

void EnemyBehaviour::RestartAnimator() {
  engine::Animator* a = playerAnimator.Get();
  if (!a) return;
  engine::SceneObject& o = a->Object();
  // An object that was already off stays off.
  bool wasOn = o.activeSelf();
  o.SetActive(false);
  if (wasOn) o.SetActive(true);
}

void EnemyBehaviour::FixAnimation() {
  RestartAnimator();
  SetAnimatorTrigger("aggressiveIdle");
}

void EnemyBehaviour::ConfigCharacter(CharacterConfig* config) {
  if (!config) {
    engine::Console::Warning("EnemyBehaviour: no opponent to wear; the current model stays");
    return;
  }
  characterConfig = config;
  if (CharacterMover* mover = characterMover.Get()) mover->SetCharacterConfig(config);
  // Copied before the model is built, so these apply even if the template turns out to be missing.
  calculateStrikeBefore = config->calculateStrikeBefore;
  moveToCenterOfCourt = config->moveToCenterOfCourt;
  controlBall = config->controlBall;

  engine::SceneObject* old = currentCharacter.Get();
  // The new model goes where the old one hung, or directly under this object when there is no old
  // one.
  engine::Transform* parent = old && old->transform().Parent() ? old->transform().Parent() : &transform();
  CharacterPrefab* prefab = config->GetPrefab(parent);
  if (!prefab) return;  // the template's problem is in the log; the old model stays
  engine::Transform& copy = prefab->transform();
  // Only the rotation carries over in the end: the next step zeroes the local position, which puts
  // the copy at its parent's origin.
  if (old) copy.SetPositionAndRotation(old->transform().position(), old->transform().rotation());
  copy.SetLocalPosition(engine::Vector3(0));
  if (old) {
    // Out of the hierarchy at once, so the animator binds the new model's nodes, not these.
    old->transform().SetParent(nullptr);
    engine::Destroy(old);
  }
  currentCharacter = &prefab->Object();

  strikesConfig = prefab->strikesConfig;
  if (engine::Animator* a = playerAnimator.Get()) {
    a->SetController(prefab->controller);
    a->SetEnabled(true);
  }
  UseSkeletonBall(prefab->fakeBall.Get());
  // Set only once the model is on. After a failed build the flag keeps its value, so a newly
  // received config is tried again at the versus screen.
  characterConfigured = true;
}

// ------------------------------------------------------------------ receiving the user's shot

void EnemyBehaviour::OnPlayerHitBall(engine::Vector2, float) {
  SetAnimatorTrigger("reset");
  ListenToCalculatedPosition();
}

void EnemyBehaviour::DrawStrike() {
  // This can come back empty; the code that arms the timers tests strike() and then arms nothing.
  currentStrikeConfig = StrikeChoice::RandomPlayable(strikesConfig);
  if (!currentStrikeConfig) engine::Console::Warning("EnemyBehaviour: no strike other than Volley and strongKick to draw");
}

void EnemyBehaviour::OnBallTargetCalculated(BallBehaviour* b, engine::Vector3, engine::Vector3 velocity, float timeToHitTarget,
                                            bool inside, bool) {
  willHitInside = inside;
  if (!ballControlled) ballControlled = BallBehaviour::instance;
  // A ball going out is not met: no strike is drawn and no trap or parry is armed here, though the
  // base class is still told.
  if (inside) {
    if (controlBall && calculateStrikeBefore) {
      // The control timer runs on the strike's heights, so the strike is drawn before it is
      // armed (Control draws again as the trap starts); without one the ball was never met. The
      // timer is armed once the ball is within reach, as for any trap: armed at once it ran out
      // while the opponent was still on its way and the trap was missed.
      CalculateStrike(b);
      StopRoutine(controlWait_);
      controlWait_ = StartRoutine(WaitForBallToControl(true));
    } else if (controlBall) {
      DoControlBall();
    } else {
      // An opponent that does not trap arms its attack timer right away, without waiting for the
      // ball to come within reach.
      DrawStrike();
      OnStrikeChoosed();
    }
  }
  // It runs to the user's landing marker whatever the announced point (see Move).
  CharacterBehaviour::OnBallTargetCalculated(b, engine::Vector3(0), velocity, timeToHitTarget, inside, false);
}

void EnemyBehaviour::DoControlBall() {
  // Drawn before the wait starts, because the control timer needs the strike's time and height.
  DrawStrike();
  StopRoutine(controlWait_);
  controlWait_ = StartRoutine(WaitForBallToControl());
}

engine::Routine EnemyBehaviour::WaitForBallToControl(bool strikeChosen) {
  // Both conditions must hold. With a range of 2, a ball 3 away keeps it waiting, and so does one
  // 1.8 away that is not yet on the opponent's side.
  co_await engine::Wait::Until([this] {
    BallBehaviour* b = Ball();
    float reach = characterConfig ? characterConfig->GetRangeValue() : 0;
    return b && distance <= reach && b->OnEnemySide();
  });
  // Both branches arm the same control timer; the first also clears waitingInput and stops a timer
  // already running.
  if (strikeChosen) {
    OnStrikeChoosedControlBall();
  } else if (const StrikesConfig* s = strike()) {
    WaitUntilTimeToGround(s->timeToControlBall, s->ballPositionInControl.y, Action::Bind<&Self::OnTimeToControlFinish>(this));
  }
}

void EnemyBehaviour::OnStrikeChoosedControlBall() {
  waitingInput = false;
  StopTimer();
  if (const StrikesConfig* s = strike())
    WaitUntilTimeToGround(s->timeToControlBall, s->ballPositionInControl.y, Action::Bind<&Self::OnTimeToControlFinish>(this));
}

// True means the special shot has struck the opponent and the hit animation is triggered; the
// caller must then return without trapping or parrying.
bool EnemyBehaviour::HitBySpecialShot() {
  if (!SpecialController::specialEnable) return false;
  SetAnimatorTrigger("hittedByBall");
  return true;
}

void EnemyBehaviour::OnTimeToControlFinish() {
  if (HitBySpecialShot()) return;  // a special shot cannot be stopped: it is left to land
  CharacterBehaviour::OnTimeToControlFinish();
}

void EnemyBehaviour::OnStrikeChoosed() {
  waitingInput = false;
  if (BallBehaviour* b = Ball()) b->DontMakePoint();
  StopTimer();
  // Uses the strike's attack time and height, where the trap uses the control ones.
  if (const StrikesConfig* s = strike())
    WaitUntilTimeToGround(s->timeBallFallInAttack, s->ballPositionInAttack.y, Action::Bind<&Self::OnTimeToParryFinish>(this));
}

void EnemyBehaviour::OnTimeToParryFinish() {
  if (HitBySpecialShot()) return;
  CharacterBehaviour::OnTimeToParryFinish();
}

void EnemyBehaviour::OnBallHitGround(BallBehaviour* b) {
  StopRoutine(controlWait_);  // a trap waited for a ball that is gone
  CharacterBehaviour::OnBallHitGround(b);
}

// ------------------------------------------------------------------ shooting

engine::Vector2 EnemyBehaviour::AimSpot() const {
  const engine::Ref<engine::SceneObject>* quads[] = {&quad_01, &quad_02, &quad_03, &quad_04};
  const engine::SceneObject* q = quads[engine::Random::Range(0, 3)]->Get();
  // World x and z become the aim's x and y; an unassigned spot gives (0, 0).
  return q ? engine::Vector2(q->transform().position().x, q->transform().position().z) : engine::Vector2(0);
}

engine::Vector2 EnemyBehaviour::ChooseAim() {
  float life = characterConfig ? characterConfig->currentPrecisionLife : 0;
  engine::Vector2 aim;
  // Judged on the precision left before this shot, since its cost is taken off only at the end.
  if (EnemyShotAim::IsAimed(life, MatchManager::currentMatchState, ballsHitted)) {
    aim = AimSpot();
    if (tutorialShoot) {
      // In the tutorial a set target replaces the random spot. The movement lesson shifts it
      // slightly: (1, 5) becomes (1.1, 4.9).
      if (engine::SceneObject* t = targetTutorial.Get()) aim = {t->transform().position().x, t->transform().position().z};
      if (movementTutorialShoot) aim += engine::Vector2(0.1f, -0.1f);
    } else {
      aim = EnemyShotAim::Aimed(aim);
      // No draw at all when the opponent never errs, so such data replays as before.
      const float errs = characterConfig ? characterConfig->errorRate + characterConfig->errorBonus : 0;
      // With a rate of 0.1 and a bonus of 0.05, a draw of 0.12 turns the shot into a mistake and a
      // draw of 0.2 leaves the aim alone.
      if (errs > 0 && engine::Random::value() < errs) aim = EnemyShotAim::Mistake();
    }
  } else {
    aim = EnemyShotAim::Wild(tutorialShoot);
  }
  float cost = EnemyShotAim::PrecisionCost();
  // Charged for aimed and wild shots alike, with no floor at zero. The value lives in the shared
  // config, and SetUpForServe refills it.
  if (characterConfig) characterConfig->currentPrecisionLife -= cost;
  return aim;
}

void EnemyBehaviour::OnAttackHitBall() {
  CharacterBehaviour::OnAttackHitBall();
  engine::Vector2 aim = ChooseAim();
  GlobalManager::onEnemyHitBall.Invoke(aim, 1.0f);
  waitingInput = true;
  if (BallBehaviour* b = BallBehaviour::instance) {
    b->CountHit();
    if (characterConfig) b->SetTargetScale(Character::Oponnent, characterConfig->GetAccuracyValue());
  }
  // The last spot is handed in and the new one remembered, so each choice can depend on the one
  // before.
  int k = EnemyShotAim::NextSpot(_lastPosition);
  _lastPosition = k;
  // In the tutorial match the opponent is not sent to a new spot after its hit.
  if (!GlobalManager::IsTutorialMatch()) {
    StopRoutine(reposition_);
    reposition_ = StartRoutine(MoveRandom(k));
  }
}

engine::Routine EnemyBehaviour::MoveRandom(int position) {
  engine::Console::Log("Position " + std::to_string(position));
  co_await engine::Wait::Seconds(kRepositionDelay);
  auto destination = EnemyShotAim::SpotDestination(position);
  CharacterMover* mover = characterMover.Get();
  // It keeps facing the ball as it walks. No callback is passed, so one left from an earlier walk
  // is cleared.
  if (destination && mover) mover->MoveToPosition(*destination, true);
}

// ------------------------------------------------------------------ serving

void EnemyBehaviour::OnHitBallServing() {
  // Raised before the ordinary hit, so listeners learn of the serve before onEnemyHitBall carries
  // the aim.
  GlobalManager::OnEnemyHitBallServing.Invoke();
  OnAttackHitBall();
}

void EnemyBehaviour::SetUpForServe() {
  if (engine::Collider* c = sollidCollider.Get()) c->SetEnabled(false);
  RestartAnimator();
  // Precision is refilled whichever side serves, so what one rally used up does not carry into the
  // next.
  if (CharacterConfig* c = characterConfig) c->currentPrecisionLife = c->precisionLife;
}

void EnemyBehaviour::PutPlayerToServe() {
  StopRoutine(serveWait_);  // the user serves: an opponent's serve still waiting is void
  SetUpForServe();
  OnGameStart();
  BallBehaviour* b = BallBehaviour::instance;
  // The user's input is switched on only if the ball reports that the game has started.
  if (b && b->GameStarted())
    if (InputManager* input = engine::Engine::Current().FindObjectOfType<InputManager>(true)) input->SetActive(true);
}

void EnemyBehaviour::PutEnemyToServe() {
  SetUpForServe();
  MatchManager::currentMatchState = MatchState::Serving;
  InPositionToServe();
  // A second placement before the serve restarts the wait: the opponent serves once.
  StopRoutine(serveWait_);
  // The handle lets PutPlayerToServe cancel this serve during its delay.
  serveWait_ = StartRoutine(ServeLater());
  if (BallBehaviour* b = BallBehaviour::instance) b->ResetHitCount();
}

engine::Routine EnemyBehaviour::ServeLater() {
  co_await engine::Wait::Seconds(kServeDelay);
  Serve();
}

// ------------------------------------------------------------------ what the ball asks

engine::Vector3 EnemyBehaviour::CharacterPosition() const { return transform().position(); }

// Without a config the threshold is 0.
float EnemyBehaviour::ReactionThreshold() const { return characterConfig ? characterConfig->GetReactionValue() : 0; }

// ------------------------------------------------------------------ ActivateEnemy

void ActivateEnemy::Awake() {
  if (engine::SceneObject* e = enemy.Get()) e->SetActive(true);
}
