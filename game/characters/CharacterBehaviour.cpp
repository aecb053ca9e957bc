/*
 * Runs a court character through a rally with flags and routines driven by match events, clip
 * events and the ball's fall. An announced shot goes through OnBallTargetCalculated to
 * WaitForBallInRange, which starts the walk and raises waitingToDefend; the arrival callback
 * raises inPosition, and these flags gate DoParryAttack and Control. Height timers decide when a
 * strike or trap begins, using the heights and times in currentStrikeConfig, so a strike must be
 * chosen before a timer can start. In a trap the ball rides on the skeleton ball until a strike or
 * OnFinishWaitBall releases it.
 */
#include "game/characters/CharacterBehaviour.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/Console.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/characters/CharacterMover.h"
#include "game/characters/StrikeChoice.h"
#include "game/match/BallBehaviour.h"
#include "game/match/GlobalManager.h"
#include "game/match/MatchManager.h"
#include "game/match/TargetBehaviour.h"
#include "game/specials/SpecialController.h"

namespace {

using Self = CharacterBehaviour;
using D0 = engine::Delegate<void()>;
using DBool = engine::Delegate<void(bool)>;
using DBall = engine::Delegate<void(BallBehaviour*)>;
using DAnnounce = engine::Delegate<void(BallBehaviour*, engine::Vector3, engine::Vector3, float, bool, bool)>;

// The animation events the character's clips raise on the character itself.
const char* const kOwnEvents[] = {"OnFinishAttack", "OnBallPassedAttackPoint", "OnFreezeOnTutorial", "OnFinishWaitBall",
                                  "OnFinishControl"};

float SmoothStep01(float t) {
  t = engine::Clamp01(t);
  return t * t * (3 - 2 * t);
}

}  // namespace

// ------------------------------------------------------------------ lifecycle

void CharacterBehaviour::Awake() {
  // These events belong to GlobalManager, not to this object, so every subscription here needs its
  // matching removal in OnDestroy; one left behind would call into a destroyed character.
  GlobalManager::onBallHitGround += DBall::Bind<&Self::OnBallHitGround>(this);
  GlobalManager::onPlayerScore += DBool::Bind<&Self::OnPlayerMakePoint>(this);
  GlobalManager::onEnemyScore += DBool::Bind<&Self::OnEnemyMakePoint>(this);
  GlobalManager::onPlayerWin += D0::Bind<&Self::OnPlayerWin>(this);
  GlobalManager::onPlayerLose += D0::Bind<&Self::OnPlayerLose>(this);
  BindAnimatorEvents();
}

// A delegate bound afresh to the same method and object matches the stored one, which is how -=
// finds it. The calculated-position handler goes too, since it may still be waiting for a shot.
void CharacterBehaviour::OnDestroy() {
  GlobalManager::onBallHitGround -= DBall::Bind<&Self::OnBallHitGround>(this);
  GlobalManager::onPlayerScore -= DBool::Bind<&Self::OnPlayerMakePoint>(this);
  GlobalManager::onEnemyScore -= DBool::Bind<&Self::OnEnemyMakePoint>(this);
  GlobalManager::onPlayerWin -= D0::Bind<&Self::OnPlayerWin>(this);
  GlobalManager::onPlayerLose -= D0::Bind<&Self::OnPlayerLose>(this);
  StopListeningToCalculatedPosition();
}

// While there is no match ball, distance keeps its last value.
void CharacterBehaviour::Update() {
  if (BallBehaviour* ball = BallBehaviour::instance) distance = glm::distance(transform().position(), BallPosition(ball));
}

// All names share one handler, and OnAnimationEvent tells them apart again by the name the event
// carries. Without an animator nothing is bound.
void CharacterBehaviour::BindAnimatorEvents() {
  engine::Animator* a = playerAnimator.Get();
  if (!a) return;
  auto handler = engine::AnimationEventHandler::Bind<&Self::AnimationEventReceived>(this);
  for (const char* name : kOwnEvents) a->OnEvent(name, handler, this);
}

void CharacterBehaviour::AnimationEventReceived(const engine::AnimationEvent& e) { OnAnimationEvent(e.name); }

void CharacterBehaviour::OnAnimationEvent(const std::string& name) {
  if (name == "OnFinishAttack") OnFinishAttack();
  else if (name == "OnBallPassedAttackPoint") OnBallPassedAttackPoint();
  else if (name == "OnFreezeOnTutorial") OnFreezeOnTutorial();
  else if (name == "OnFinishWaitBall") OnFinishWaitBall();
}

// ------------------------------------------------------------------ small helpers

BallBehaviour* CharacterBehaviour::Ball() const {
  if (BallBehaviour* b = ballControlled.Get()) return b;
  return BallBehaviour::instance;
}

engine::Vector3 CharacterBehaviour::BallPosition(BallBehaviour* ball) { return ball->transform().position(); }

void CharacterBehaviour::PlaceBall(BallBehaviour* ball, engine::Vector3 position) { ball->transform().SetPosition(position); }

// With no skeleton ball set, the character's own position stands in, so callers need no null
// check.
engine::Vector3 CharacterBehaviour::FakeBallPosition() const {
  engine::SceneObject* f = fakeBall.Get();
  return f ? f->transform().position() : transform().position();
}

// Passing null clears both the reference and the animator's list of nodes to read.
void CharacterBehaviour::UseSkeletonBall(engine::SceneObject* ball) {
  fakeBall = ball;
  if (engine::Animator* a = playerAnimator.Get())
    a->SetReadNodes(ball ? std::vector<std::string>{ball->name()} : std::vector<std::string>{});
}

// Like the two setters below, this does nothing without an animator, so the exchange logic runs on
// regardless.
void CharacterBehaviour::SetAnimatorTrigger(const char* name) {
  if (engine::Animator* a = playerAnimator.Get()) a->SetTrigger(name);
}
void CharacterBehaviour::SetAnimatorInteger(const char* name, int value) {
  if (engine::Animator* a = playerAnimator.Get()) a->SetInteger(name, value);
}
void CharacterBehaviour::SetAnimatorBool(const char* name, bool value) {
  if (engine::Animator* a = playerAnimator.Get()) a->SetBool(name, value);
}

// The modifier is shared match state: it keeps the previous strike's value when no strike is
// chosen.
void CharacterBehaviour::ChangeGravity() {
  if (const StrikesConfig* s = strike()) MatchManager::currentAttackGravityModifier = s->ballVelocity;
}

void CharacterBehaviour::OnFreezeOnTutorial() { GlobalManager::onFreezeOnTutorial.Invoke(); }

// The Contains check makes repeated calls harmless: a second subscription would start the
// reception twice for one shot.
void CharacterBehaviour::ListenToCalculatedPosition() {
  auto h = DAnnounce::Bind<&Self::OnBallTargetCalculated>(this);
  if (!GlobalManager::onBallCalculatedPosition.Contains(h)) GlobalManager::onBallCalculatedPosition += h;
}

void CharacterBehaviour::StopListeningToCalculatedPosition() {
  GlobalManager::onBallCalculatedPosition -= DAnnounce::Bind<&Self::OnBallTargetCalculated>(this);
}

// The const_cast only serves to build a delegate for comparison; nothing is called through it.
bool CharacterBehaviour::listeningToCalculatedPosition() const {
  return GlobalManager::onBallCalculatedPosition.Contains(DAnnounce::Bind<&Self::OnBallTargetCalculated>(const_cast<Self*>(this)));
}

// ------------------------------------------------------------------ receiving a shot

void CharacterBehaviour::OnBallTargetCalculated(BallBehaviour* ball, engine::Vector3 position, engine::Vector3,
                                                float, bool willHitInside, bool willHitNet) {
  if (willHitInside && !willHitNet) {
    StopRoutine(receiveCoroutine_);  // one reception at a time: the newest shot is the one to meet
    receiveCoroutine_ = StartRoutine(WaitForBallInRange(PositionToRecieve(ball, position)));
  }
  // Leaves the event even when the shot is going out or into the net, so hearing another one takes
  // a new ListenToCalculatedPosition call.
  StopListeningToCalculatedPosition();
}

// Subtracting the offset puts the character where the ball will be at its striking position. With
// a landing point of (2, 0, 5) and an attack offset of (0.5, 1, 0.3) the spot is (1.5, 0, 4.7). A
// special takes precedence over any strike, and with no strike chosen the landing point itself is
// used.
engine::Vector3 CharacterBehaviour::PositionToRecieve(BallBehaviour* ball, engine::Vector3 p) const {
  if (SpecialController::specialEnable)
    return {p.x - ballPositionInRecevingSpecial.x, 0, p.z - ballPositionInRecevingSpecial.z};
  const StrikesConfig* s = strike();
  if (!s) return {p.x, 0, p.z};
  if (controlBall) {
    BallBehaviour* b = ball ? ball : Ball();
    // A trap meets the ball in the air, so the spot is built from where the ball is at the trap
    // height, not from where it lands. Without a ball the landing point has to do.
    engine::Vector3 q = b ? b->GetBallPositionInHeight(s->ballPositionInControl.y) : p;
    return {q.x + s->ballPositionInControl.x, 0, q.z + s->ballPositionInControl.z};
  }
  return {p.x - s->ballPositionInAttack.x, 0, p.z - s->ballPositionInAttack.z};
}

// Sleeps until inRangeToReaction is raised from outside this routine, then walks to the spot and
// opens the character to strikes and traps.
engine::Routine CharacterBehaviour::WaitForBallInRange(engine::Vector3 position) {
  if (character == Character::Player) {
    BallBehaviour* ball = BallBehaviour::instance;
    if (TargetBehaviour* marker = ball ? ball->enemyTarget.Get() : nullptr) {
      // PositionToRecieve returns height 0, so the marker ends up at 0.02.
      marker->SetTargetNewPosition(engine::Vector3(position.x, position.y + 0.02f, position.z));
      marker->EnableVisuals();
    }
  }
  // Cleared before the wait so a flag left over from an earlier shot can't end it at once, and
  // again afterwards so the next reception starts fresh.
  inRangeToReaction = false;
  co_await engine::Wait::Until([this] { return inRangeToReaction; });
  inRangeToReaction = false;
  Move(position);
  // Forgetting the held ball makes Ball() fall back to the match ball, which is the one now coming
  // in.
  ballControlled = nullptr;
  waitingToDefend = true;
}

// Refused while there is no ball or it is being served; inPosition then keeps its old value.
void CharacterBehaviour::Move(engine::Vector3 position) {
  BallBehaviour* ball = BallBehaviour::instance;
  if (!ball || ball->IsServing()) {
    engine::Console::Log("Ball");
    return;
  }
  CharacterMover* mover = characterMover.Get();
  if (!mover) {
    engine::Console::Log("Character mover is null");
    return;
  }
  // The name must be set before the test below, which picks the destination by it; the mover's
  // isPlayer thus decides, not the character field.
  Object().SetName(mover->isPlayer ? "Player" : "Enemy");
  // Cleared before the walk is requested: if the mover reported arrival at once, clearing it later
  // would wipe that out.
  inPosition = false;
  engine::Vector3 destination = position;
  // The opponent always runs to where the user's shot will land, whatever it was asked.
  if (Object().name() == "Enemy")
    if (TargetBehaviour* marker = ball->target.Get()) destination = marker->transform().position();
  mover->MoveToPosition(destination, true, CharacterMover::Callback::Bind<&Self::OnArriveInPosition>(this));
}

// ------------------------------------------------------------------ choosing and timing a strike

void CharacterBehaviour::CalculateStrike(BallBehaviour* ball) {
  BallBehaviour* b = ball ? ball : Ball();
  // The time lookup gives NaN when there is no ball. The result may be empty, and then strike()
  // returns null, so each user of the strike checks for that.
  currentStrikeConfig = StrikeChoice::Calculate(strikesConfig, calculateStrikeBefore, [b](float h) {
    return b ? b->GetTimeRemaningToHeight(h) : std::nanf("");
  });
  if (!currentStrikeConfig)
    engine::Console::Warning(fmt::format("{}: no strike in its list suits this ball", Object().name()));
}

// Stopping the old timer first keeps a single shared timer, so a new choice replaces a pending
// strike or trap instead of running beside it.
void CharacterBehaviour::WaitUntilTimeToGround(float timeUntilGround, float height, Action callback) {
  StopTimer();
  StartHeightTimer(timeToGroundCoroutine, timeUntilGround, height, callback);
}

void CharacterBehaviour::StartHeightTimer(engine::RoutineHandle& handle, float timeUntilGround, float height, Action callback) {
  // The first check runs at once and may call back (and start the next timer) before this returns.
  engine::RoutineHandle timer = StartRoutine(WaitUntilTimeToGroundRoutine(timeUntilGround, height, callback));
  // A timer that has already finished must not be stored: its callback may have put a newer timer
  // in the handle, and overwriting that would leave StopTimer unable to reach it.
  if (IsRoutineRunning(timer)) handle = timer;
}

void CharacterBehaviour::StopTimer() { StopRoutine(timeToGroundCoroutine); }

// Checks every frame rather than sleeping a computed time, so a change in the ball's flight is
// picked up. It ends without calling back if the ball disappears.
engine::Routine CharacterBehaviour::WaitUntilTimeToGroundRoutine(float timeUntilGround, float height, Action callback) {
  while (true) {
    BallBehaviour* ball = Ball();
    if (!ball) co_return;
    // The larger of the two step times is added so the callback comes a step early rather than
    // late. With 0.3 s asked and a 0.02 s step the lead is 0.32: at 0.33 s left it waits, at 0.31
    // s it fires.
    float lead = timeUntilGround + std::max(engine::Time::deltaTime(), engine::Time::fixedDeltaTime());
    // Written as a negated "greater than" so that a NaN time also ends the wait, which calls back
    // at once instead of looping forever.
    if (!(ball->GetTimeRemaningToHeight(height) > lead)) break;
    co_await engine::Wait::NextFrame();
  }
  if (callback) callback();
}

// Picks the strike again from the ball's present flight, then times the swing by that strike's own
// fall time and height.
void CharacterBehaviour::OnStrikeChoosed() {
  CalculateStrike(ballControlled.Get());
  // Must come before the timer: if the ball is already low enough, DoParryAttack runs inside this
  // call and may set the flag back to true.
  waitingInput = false;
  if (BallBehaviour* ball = Ball()) ball->DontMakePoint();
  // Needed even though WaitUntilTimeToGround also stops the timer, because with no suitable strike
  // that call is skipped and the old timer would still fire.
  StopTimer();
  if (const StrikesConfig* s = strike())
    WaitUntilTimeToGround(s->timeBallFallInAttack, s->ballPositionInAttack.y, Action::Bind<&Self::OnTimeToParryFinish>(this));
}

void CharacterBehaviour::OnTimeToParryFinish() { DoParryAttack(currentStrikeConfig, ballControlled.Get()); }

void CharacterBehaviour::DoParryAttack(std::optional<StrikesConfig>, BallBehaviour*) {
  // The opponent must have arrived to strike, while the player may strike with the walk still
  // under way; both need an open reception.
  if (!(waitingToDefend && (inPosition || character == Character::Player))) {
    waitingInput = true;  // not receiving: the strike is dropped
    return;
  }
  waitingInput = false;
  StopFollowingFakeBall();
  attacked = true;
  SetAnimatorInteger("attack", character == Character::Player ? engine::Random::Range(0, 3) : 0);
  SetAnimatorTrigger("strike");
  ChangeGravity();
}

// ------------------------------------------------------------------ trapping the ball

void CharacterBehaviour::OnStrikeChoosedControlBall() {
  // Unlike OnStrikeChoosed, this uses the strike already chosen; DoControlBall is the variant that
  // chooses again first.
  waitingInput = false;
  if (BallBehaviour* ball = Ball()) ball->DontMakePoint();
  StopTimer();
  if (const StrikesConfig* s = strike())
    WaitUntilTimeToGround(s->timeToControlBall, s->ballPositionInControl.y, Action::Bind<&Self::OnTimeToControlFinish>(this));
}

void CharacterBehaviour::DoControlBall() {
  CalculateStrike(ballControlled.Get());
  if (const StrikesConfig* s = strike())
    WaitUntilTimeToGround(s->timeToControlBall, s->ballPositionInControl.y, Action::Bind<&Self::OnTimeToControlFinish>(this));
}

void CharacterBehaviour::OnTimeToControlFinish() {
  BallBehaviour* ball = Ball();
  // A ball bound for the net never reaches the character, so neither a trap nor a miss is played.
  if (!ball || ball->WillHitNet()) return;
  if (!inPosition) {
    SetAnimatorTrigger("miss");
    return;
  }
  // The trapped ball is recorded as held because OnAttackHitBall ignores the contact event when
  // none is.
  if (!ballControlled) ballControlled = BallBehaviour::instance;
  if (const StrikesConfig* s = strike()) Control(s->control, s->attack);
  ball->OnCharacterControl(character);
}

void CharacterBehaviour::Control(Controlls control, Attacks) {
  if (!(waitingToDefend && inPosition)) return;
  if (engine::SceneObject* f = fakeBall.Get()) f->SetActive(true);
  // Chosen again before the glide time is read, so the glide uses the new strike's time. If no
  // strike suits, the default StrikesConfig supplies it.
  if (calculateStrikeBefore) CalculateStrike(ballControlled.Get());
  const float glide = strike() ? strike()->timeToControlBall : StrikesConfig().timeToControlBall;
  StopRoutine(controlGlide_);  // one trap at a time
  // Either way the ball ends up following the skeleton ball after the same time: this branch moves
  // it there gradually, the other leaves its flight alone until then.
  if (calculateStrikeBefore)
    controlGlide_ = StartRoutine(LerpBallToInitialControlPosition(glide));
  else
    controlGlide_ = StartRoutine(FollowAfter(glide));
  GlobalManager::onCharacterControlBall.Invoke(character);
  // Cleared so that OnFinishWaitBall treats the trap as ending without a strike, unless
  // DoAttackAfterControll sets it again.
  attacked = false;
  SetAnimatorInteger("control", static_cast<int>(control));
  SetAnimatorBool("doControl", true);
  SetAnimatorTrigger("strike");
}

engine::Routine CharacterBehaviour::FollowAfter(float seconds) {
  co_await engine::Wait::Seconds(seconds);
  StartControlledBallFollowingFake();
}

// The follow loop never ends by itself, so the old one is stopped first; otherwise its handle
// would be lost and it would go on moving the ball.
void CharacterBehaviour::StartControlledBallFollowingFake() {
  StopRoutine(controlledBallFollowingFake);
  controlledBallFollowingFake = StartRoutine(ControlledBallFollowingFake());
}

engine::Routine CharacterBehaviour::ControlledBallFollowingFake() {
  // At the end of the frame, so the ball sits where this frame's pose put the skeleton ball.
  while (true) {
    co_await engine::Wait::EndOfFrame();
    if (BallBehaviour* ball = Ball()) PlaceBall(ball, FakeBallPosition());
  }
}

// A glide still under way would start the following again once the strike or the rally's end
// had stopped it.
void CharacterBehaviour::StopFollowingFakeBall() {
  StopRoutine(controlGlide_);
  StopRoutine(controlledBallFollowingFake);
}

engine::Routine CharacterBehaviour::LerpBallToInitialControlPosition(float animationDuration) {
  BallBehaviour* ball = Ball();
  if (!ball) co_return;
  // The ball may be destroyed between frames, so it is looked up through this reference after each
  // wait.
  engine::Ref<BallBehaviour> held(ball);
  const float start = engine::Time::time();
  const engine::Vector3 s = BallPosition(ball);
  while (true) {
    co_await engine::Wait::EndOfFrame();
    float t = engine::Time::time() - start;
    // Leaving before the division also covers a duration of zero, which ends on the first pass.
    if (t >= animationDuration) break;
    if (BallBehaviour* b = held.Get()) PlaceBall(b, s + (FakeBallPosition() - s) * engine::Clamp01(t / animationDuration));
  }
  StartControlledBallFollowingFake();
}

// ------------------------------------------------------------------ striking out of a trap

void CharacterBehaviour::StartWaitForBallHeight() { StartRoutine(WaitForBallHeight()); }

// Holds the strike back one frame and tells the onPlayerAttack listeners before the strike itself
// begins.
engine::Routine CharacterBehaviour::WaitForBallHeight() {
  engine::Console::Log("Embaixadinha");
  co_await engine::Wait::NextFrame();
  GlobalManager::onPlayerAttack.Invoke();
  DoAttackAfterControll();
  waitingInput = true;
}

void CharacterBehaviour::DoAttackAfterControll() {
  StopFollowingFakeBall();
  // Has to be set before the OnFinishWaitBall call at the end, which otherwise would drop the ball
  // instead of moving it to the striking point.
  attacked = true;
  SetAnimatorTrigger("doAttackInControl");
  if (const StrikesConfig* s = strike()) SetAnimatorInteger("attack", static_cast<int>(s->attack));
  ChangeGravity();
  waitingInput = true;
  OnFinishWaitBall();
}

// Reached both from the clip event and from DoAttackAfterControll; attacked decides whether the
// ball moves to the striking point or falls free.
void CharacterBehaviour::OnFinishWaitBall() {
  BallBehaviour* ball = Ball();
  if (attacked) {
    StopFollowingFakeBall();
    // A second call during a strike restarts the move from the ball's present place, so two
    // routines never pull at it together.
    StopRoutine(lerpBallToPosition);
    lerpBallToPosition = StartRoutine(LerpBallToShootPosition());
    return;
  }
  // The trap ends without a strike: the ball drops from where the juggling left it.
  waitingToDefend = false;
  if (!ball) return;
  // Following must stop before the ball is placed, or the loop would put it back on the skeleton
  // ball at the end of the frame.
  StopFollowingFakeBall();
  PlaceBall(ball, FakeBallPosition());
  if (engine::SceneObject* f = fakeBall.Get()) f->SetActive(false);
  ball->Object().SetActive(true);
  ball->OnCharacterLoseControl();
}

// Carries the ball to the strike offset over the strike's fall time: with 0.5 s, it is 40% of the
// way after 0.2 s. A time of zero skips the loop, so nothing is divided by it.
engine::Routine CharacterBehaviour::LerpBallToShootPosition() {
  BallBehaviour* ball = Ball();
  if (!ball || !strike()) co_return;
  engine::Ref<BallBehaviour> held(ball);
  // Copied, since currentStrikeConfig may be chosen again while this routine is suspended.
  const StrikesConfig s = *strike();
  const engine::Vector3 from = BallPosition(ball);
  const float start = engine::Time::time();
  while (engine::Time::time() - start < s.timeBallFallInAttack) {
    // Repeated each frame so that a follow loop started in the meantime can't compete for the
    // ball.
    StopFollowingFakeBall();
    float t = (engine::Time::time() - start) / s.timeBallFallInAttack;
    // Worked out anew each frame, so the target moves along with the character.
    engine::Vector3 to = transform().position() + s.ballPositionInAttack;
    if (BallBehaviour* b = held.Get()) PlaceBall(b, from + (to - from) * engine::Clamp01(t));
    co_await engine::Wait::NextFrame();
  }
  if (BallBehaviour* b = held.Get()) b->transform().SetLocalPosition(transform().position() + s.ballPositionInAttack);
}

void CharacterBehaviour::OnBallPassedAttackPoint() { SetAnimatorBool("doControl", false); }

// ------------------------------------------------------------------ contact

void CharacterBehaviour::OnAttackHitBall() {
  // A contact event with no held ball changes nothing, not even the hit count.
  if (!ballControlled) return;
  StopFollowingFakeBall();
  waitingToDefend = false;
  waitingInput = true;
  attacked = false;
  SetAnimatorBool("doControl", false);
  ++ballsHitted;
}

// ------------------------------------------------------------------ serving

void CharacterBehaviour::StandAt(engine::Vector3 position) {
  // A walk still running from the last rally would carry the character off its spot.
  if (CharacterMover* mover = characterMover.Get()) mover->StopMoving();
  transform().SetPositionAndRotation(position, engine::EulerDegrees(startRotation.x, startRotation.y, startRotation.z));
}

// The event is raised last, so its listeners find the character already on its spot with serving
// set.
void CharacterBehaviour::InPositionToServe() {
  serving = true;
  StandAt(servePosition);
  SetAnimatorTrigger("reset");
  SetAnimatorTrigger("aggressiveIdle");
  GlobalManager::inPositionToServe.Invoke(character);
}

void CharacterBehaviour::Serve() {
  waitingInput = true;
  serving = false;
  SetAnimatorTrigger("serve");
}

// A serve's contact closes the exchange state the same way a rally strike does.
void CharacterBehaviour::OnHitBallServing() { OnAttackHitBall(); }

// Only the opponent walks off here, and Move sends it to the ball's target marker instead when
// there is one.
void CharacterBehaviour::OnEndServing() {
  if (character == Character::Oponnent) Move(startPosition);
}

void CharacterBehaviour::OnGameStart() {
  // Waiting for the other side's serve is not serving: a swipe now answers the coming ball.
  serving = false;
  StandAt(waitOpponentServePosition);
  ballsHitted = 0;
  SetAnimatorTrigger("reset");
}

void CharacterBehaviour::OnFinishAttack() {
  // Once the match is decided no new walk may start, as it would disturb the closing scene.
  if (won || lose) return;
  // waitingToDefend must be down: a return walk would otherwise pull the opponent away from the
  // shot it is about to receive.
  if (inPosition && !waitingToDefend && moveToCenterOfCourt && character == Character::Oponnent) Move(startPosition);
}

// ------------------------------------------------------------------ ends of points and matches

void CharacterBehaviour::OnBallHitGround(BallBehaviour*) {
  // Follow loop, glide and strike timer all have to go, or they would keep moving a dead ball or
  // start a swing at it.
  StopFollowingFakeBall();
  StopRoutine(lerpBallToPosition);
  StopTimer();
  if (CharacterMover* mover = characterMover.Get()) mover->StopMoving();
  waitingToDefend = false;
  SetAnimatorBool("doControl", false);
  ballsHitted = 0;
}

// Both characters hear this event, so each checks its side and only the scorer cheers.
void CharacterBehaviour::OnPlayerMakePoint(bool) {
  if (character == Character::Player) SetAnimatorTrigger("midGameCommemoration");
}

void CharacterBehaviour::OnEnemyMakePoint(bool) {
  if (character == Character::Oponnent) SetAnimatorTrigger("midGameCommemoration");
}

// The events speak from the user's side: on a win the player's character gets true and the
// opponent's false, on a loss the reverse.
void CharacterBehaviour::OnPlayerWin() { EndOfMatch(character == Character::Player); }
void CharacterBehaviour::OnPlayerLose() { EndOfMatch(character == Character::Oponnent); }

void CharacterBehaviour::EndOfMatch(bool thisSideWon) {
  if (CharacterMover* mover = characterMover.Get()) {
    // The mover must let go of facing and walking first, since LookToCamera turns the same
    // transform.
    mover->StopLookingToBall();
    mover->StopMoving();
  }
  StartRoutine(LookToCamera(0.5f));
  if (thisSideWon) {
    won = true;
    SetAnimatorTrigger("win");
    SetAnimatorInteger("winAnimation", engine::Random::Range(0, 1));
  } else {
    lose = true;
    SetAnimatorTrigger("lose");
  }
}

// Turns the character towards the close camera spot, or the main camera when none is set, and ends
// quietly if there is neither.
engine::Routine CharacterBehaviour::LookToCamera(float duration) {
  co_await engine::Wait::NextFrame();
  engine::SceneObject* spot = closeCameraPosition.Get();
  if (!spot)
    if (engine::Camera* cam = engine::Camera::main()) spot = &cam->Object();
  if (!spot) co_return;
  engine::Ref<engine::SceneObject> held(spot);
  const engine::Vector3 camPosition = spot->transform().position();
  const engine::Quaternion camRotation = spot->transform().rotation();
  const engine::Quaternion r0 = transform().rotation();
  const float start = engine::Time::time();
  // The spot may hang under the character and be swung round by the turn, so its starting pose is
  // put back after each step.
  auto restore = [&] {
    if (engine::SceneObject* s = held.Get()) s->transform().SetPositionAndRotation(camPosition, camRotation);
  };
  while (engine::Time::time() - start < duration) {
    engine::Vector3 d = camPosition - transform().position();
    // Dropping the height keeps the character upright while it turns.
    d.y = 0;
    // Directly under or over the camera the flat direction is zero and can't be normalized, so
    // that frame's turn is skipped.
    if (glm::length(d) > 1e-4f) {
      float t = SmoothStep01((engine::Time::time() - start) / duration);
      transform().SetRotation(glm::slerp(r0, engine::LookRotation(glm::normalize(d)), t));
    }
    restore();
    co_await engine::Wait::NextFrame();
  }
  restore();
}
