/*
 * Moves, colours, shows and hides a court marker in answer to the match events that Awake
 * subscribes to. The opponent's hit starts a routine that shrinks the outer ring by the ball's
 * distance, and a character's control of the ball either starts the blinking or hides the marker.
 * Both routines go on changing the parts over many frames, so the point handlers stop them before
 * they leave the inner disc alone under the ball. The subscription to the input switch has its own
 * cycle: points add to it and each serve brings it back to a single entry.
 */
#include "game/match/TargetBehaviour.h"

#include "engine/core/Console.h"
#include "engine/render/MeshRenderer.h"
#include "game/match/BallBehaviour.h"
#include "game/match/GlobalManager.h"
#include "game/match/InputManager.h"
#include "game/match/LaunchRendererArc.h"

namespace {
using Self = TargetBehaviour;
using D0 = engine::Delegate<void()>;
using DBool = engine::Delegate<void(bool)>;
using DHit = engine::Delegate<void(engine::Vector2, float)>;
using DChar = engine::Delegate<void(Character)>;
using ServeAction = Events<>::Action;
}  // namespace

void TargetBehaviour::Awake() {
  GlobalManager::onPlayerScore += DBool::Bind<&Self::OnPlayerScore>(this);
  GlobalManager::onEnemyScore += DBool::Bind<&Self::OnEnemyScore>(this);
  GlobalManager::putPlayerToServe.Insert(ServeAction::Bind<&Self::PutPlayerToServe>(this), this, 0);
  GlobalManager::putEnemyToServe.Insert(ServeAction::Bind<&Self::PutEnemyToServe>(this), this, 0);
  GlobalManager::onCharacterControlBall += DChar::Bind<&Self::OnCharacterControlBall>(this);
  GlobalManager::onEnemyHitBall += DHit::Bind<&Self::OnEnemyHitBall>(this);
  GlobalManager::onPlayerAttack += D0::Bind<&Self::OnPlayerAttack>(this);
  GlobalManager::onPlayerWin += D0::Bind<&Self::OnGameFinish>(this);
  GlobalManager::onPlayerLose += D0::Bind<&Self::OnGameFinish>(this);
  // Both sizes are taken before a ring routine can run, because SetProximity overwrites the outer
  // scale and uses these two as its end points.
  if (innerTarget) innerTargetInitialSize = innerTarget->transform().localScale();
  if (outerTarget) outerTargetInitialSize = outerTarget->transform().localScale();
  // A marker without an arc of its own takes the shared one. This comes before DisableVisuals,
  // which also switches the arc off.
  if (!launchRendererArc) launchRendererArc = LaunchRendererArc::Instance;
  DisableVisuals();
}

void TargetBehaviour::OnDestroy() {
  GlobalManager::onPlayerScore -= DBool::Bind<&Self::OnPlayerScore>(this);
  GlobalManager::onEnemyScore -= DBool::Bind<&Self::OnEnemyScore>(this);
  GlobalManager::putPlayerToServe.Remove(ServeAction::Bind<&Self::PutPlayerToServe>(this));
  GlobalManager::putEnemyToServe.Remove(ServeAction::Bind<&Self::PutEnemyToServe>(this));
  GlobalManager::onCharacterControlBall -= DChar::Bind<&Self::OnCharacterControlBall>(this);
  GlobalManager::onEnemyHitBall -= DHit::Bind<&Self::OnEnemyHitBall>(this);
  GlobalManager::onPlayerAttack -= D0::Bind<&Self::OnPlayerAttack>(this);
  GlobalManager::onPlayerWin -= D0::Bind<&Self::OnGameFinish>(this);
  GlobalManager::onPlayerLose -= D0::Bind<&Self::OnGameFinish>(this);
  // Points add a subscription each; a destroyed marker leaves none behind.
  while (InputManager::onSetEnable.Remove(DBool::Bind<&Self::OnPlayerCanAttack>(this))) {
  }
}

// ------------------------------------------------------------------ looks

void TargetBehaviour::Show(const engine::Ref<engine::SceneObject>& part, bool visible) {
  if (part) part->SetActive(visible);
}

void TargetBehaviour::EnableVisuals() {
  Show(targetVisuals, true);
  Show(outerTarget, true);
  if (launchRendererArc) launchRendererArc->SetEnabled(true);
}

void TargetBehaviour::DisableVisuals() {
  if (launchRendererArc) launchRendererArc->SetEnabled(false);
  Show(targetVisuals, false);
  Show(outerTarget, false);
}

void TargetBehaviour::SetColor(engine::Color color) {
  for (auto& r : targetColors)
    if (r) r->material().color = color;
}

// The parameter is ignored: the colour follows the marker's current z, so SetTargetNewPosition has
// to run first. A z below 0 gives playerCourtcolor, 0 and above gives neutralColor.
void TargetBehaviour::ChangeCourtPosition(engine::Vector3) {
  EnableVisuals();
  SetColor(transform().position().z < 0 ? playerCourtcolor : neutralColor);
}

void TargetBehaviour::SetBall(BallBehaviour* b) { ball = b; }

void TargetBehaviour::SetTargetNewPosition(engine::Vector3 position) { transform().SetPosition(position); }

void TargetBehaviour::SetSmallTargetSize(float size) {
  if (outerTarget) outerTarget->transform().SetLocalScale(engine::Vector3(size));
}

void TargetBehaviour::OnlyOutsideTarget() {
  Show(outerTarget, true);
  Show(innerTarget, false);
}

void TargetBehaviour::OnlyInsideTarget() {
  if (ball) {
    engine::Vector3 under = ball->transform().position();
    // The fixed height keeps the marker just above the court however high the ball is; without a
    // ball the marker stays where it was.
    transform().SetPosition({under.x, 0.05f, under.z});
  }
  Show(outerTarget, false);
  Show(innerTarget, true);
}

// Value 1 gives the full outer size and 0 the inner size; values beyond are clamped. With inner 1,
// outer 3 and value 0.48 the scale is 1 + 2 * 0.48 = 1.96. A marker with isPlayerTarget set shows
// its ring but keeps its scale.
void TargetBehaviour::SetProximity(float value, bool enemy) {
  Show(innerTarget, false);
  Show(outerTarget, true);
  if (!enemy || isPlayerTarget || !outerTarget) return;
  engine::Vector3 scale = innerTargetInitialSize + (outerTargetInitialSize - innerTargetInitialSize) * engine::Clamp01(value);
  outerTarget->transform().SetLocalScale(scale);
}

// ------------------------------------------------------------------ routines

void TargetBehaviour::StopRing() { StopRoutine(closeTargetCoroutine); }
void TargetBehaviour::StopBlink() { StopRoutine(blinkCoroutine); }

// From 10 units away the first value is (10 - 0.2) / 10 = 0.98, at 5 units it is 0.48, and the
// loop ends at 0.4 units. A start that close returns before the division, so an initial distance
// of 0 is never divided by.
engine::Routine TargetBehaviour::CloseTargetAnimation(bool enemy) {
  OnlyOutsideTarget();
  if (!ball) co_return;
  const float initial = glm::distance(transform().position(), ball->transform().position());
  // The ring stops once the ball is within twice the threshold: a ball that starts there sets nothing.
  for (;;) {
    // The ball can go away during the wait, so it is checked again on every pass.
    if (!ball) co_return;
    float current = glm::distance(transform().position(), ball->transform().position()) - kRingThreshold;
    if (current <= kRingThreshold) co_return;
    SetProximity(current / initial, enemy);
    co_await engine::Wait::NextFrame();
  }
}

engine::Routine TargetBehaviour::Blink() {
  Show(innerTarget, false);
  Show(outerTarget, false);
  // This switches the outer ring back on, so the lit phase lacks only the inner disc.
  EnableVisuals();
  // The negated test also catches an interval that is not a number.
  if (!(blinkInterval > 0)) {
    engine::Console::Warning("TargetBehaviour on " + name() + ": blinkInterval must be above 0; the marker stays lit");
    co_return;
  }
  bool visible = true;
  for (;;) {
    // At 4 the marker switches every 0.25 s, so one lit and dark cycle takes 0.5 s. The arc
    // switches along with it.
    co_await engine::Wait::Seconds(1.0f / blinkInterval);
    visible = !visible;
    if (visible)
      EnableVisuals();
    else
      DisableVisuals();
  }
}

engine::Routine TargetBehaviour::DisableVisualsLater(float seconds) {
  co_await engine::Wait::Seconds(seconds);
  DisableVisuals();
}

// ------------------------------------------------------------------ hub handlers

void TargetBehaviour::OnEnemyHitBall(engine::Vector2, float) {
  // A ring still closing from an earlier hit would otherwise scale the same object alongside the
  // new routine.
  StopRing();
  closeTargetCoroutine = StartRoutine(CloseTargetAnimation(true));
}

void TargetBehaviour::OnCharacterControlBall(Character character) {
  StopRing();
  StopBlink();
  if (character == Character::Oponnent) {
    DisableVisuals();
    return;
  }
  blinkCoroutine = StartRoutine(Blink());
}

void TargetBehaviour::OnPlayerAttack() {
  StopRing();
  StopBlink();
  // Turns the inner disc off, so that a later EnableVisuals does not bring it back; DisableVisuals
  // then hides the rest.
  OnlyOutsideTarget();
  DisableVisuals();
}

void TargetBehaviour::ResubscribeToInputSwitch() {
  auto handler = DBool::Bind<&Self::OnPlayerCanAttack>(this);
  // Takes out every entry the points have added, so that exactly one is left after the line below.
  while (InputManager::onSetEnable.Remove(handler)) {
  }
  InputManager::onSetEnable += handler;
}

void TargetBehaviour::PutPlayerToServe() {
  Show(targetVisuals, false);
  OnlyOutsideTarget();
  ResubscribeToInputSwitch();
  transform().SetPosition(engine::Vector3(0));
}

void TargetBehaviour::PutEnemyToServe() {
  DisableVisuals();
  ResubscribeToInputSwitch();
  transform().SetPosition(engine::Vector3(0));
}

void TargetBehaviour::OnPlayerCanAttack(bool canAttack) {
  // On false the colour of the last point or court half stays.
  if (canAttack) SetColor(playerCanAttackColor);
}

void TargetBehaviour::OnPlayerScore(bool) {
  // A ring routine left running would hide the inner disc again on its next frame, through
  // SetProximity.
  StopRing();
  StopBlink();
  OnlyInsideTarget();
  SetColor(playerPointColor);
  InputManager::onSetEnable += DBool::Bind<&Self::OnPlayerCanAttack>(this);
}

void TargetBehaviour::OnEnemyScore(bool) {
  StopRing();
  StopBlink();
  OnlyInsideTarget();
  SetColor(enemyPointColor);
  // Until the next serve only this marker hears the input switch.
  InputManager::onSetEnable.Clear();
  InputManager::onSetEnable += DBool::Bind<&Self::OnPlayerCanAttack>(this);
}

void TargetBehaviour::OnGameFinish() { StartRoutine(DisableVisualsLater(0.25f)); }
