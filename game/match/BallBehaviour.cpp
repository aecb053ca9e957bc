/*
 * Runs the ball through a rally: placed for a serve, struck by either side, watched in flight, and
 * reported once when the rally ends. Hub events drive the placements and the opponent's shots,
 * while the user's press, drag and release compose a force that ShootWithTarget applies before
 * joining the same Shoot path. Shoot predicts the landing, moves the marker and starts the
 * routines that enable scoring and watch the play area. Collisions, the net and that watch all end
 * in ReportRallyEnd, and rallyEnded_ then blocks further reports until PlaceForServe clears it.
 */
#include "game/match/BallBehaviour.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "game/economy/UpgradeScreen.h"
#include "game/match/CharacterLink.h"
#include "game/match/GlobalManager.h"
#include "game/match/LaunchRendererArc.h"
#include "game/match/MatchManager.h"
#include "game/match/TargetBehaviour.h"
#include "game/match/ballistics/ShotBallistics.h"
#include "game/match/ballistics/WorldBallistics.h"
#include "game/match/SpecialMeterLink.h"

namespace {
using Self = BallBehaviour;
using HitAction = Events<engine::Vector2, float>::Action;
using ServeAction = Events<>::Action;
using D0 = engine::Delegate<void()>;
using DBool = engine::Delegate<void(bool)>;
using DHit = engine::Delegate<void(engine::Vector2, float)>;
using DUpgrade = engine::Delegate<void(Upgrade)>;

// The first component of the object tagged `tag` that is a link of the wanted kind.
template <class Link>
engine::Component* FindLink(const char* tag) {
  engine::SceneObject* o = engine::Engine::Current().FindWithTag(tag);
  if (!o) return nullptr;
  for (engine::Component* c : o->GetComponents<engine::Component>())
    if (dynamic_cast<Link*>(c)) return c;
  return nullptr;
}

// Returns null for an empty template name, a failed instantiation or a template without
// TargetBehaviour. In the last case the new object is destroyed, so no stray marker stays in the
// scene.
TargetBehaviour* MakeMarker(const std::string& prefab, const char* name, bool isPlayerTarget) {
  if (prefab.empty()) return nullptr;
  engine::SceneObject* o = engine::Resources::Instantiate(prefab);
  if (!o) return nullptr;
  auto* marker = o->GetComponent<TargetBehaviour>();
  if (!marker) {
    engine::Console::Error("Ball: the marker template \"" + prefab + "\" has no TargetBehaviour");
    engine::Destroy(o);
    return nullptr;
  }
  o->SetName(name);
  marker->isPlayerTarget = isPlayerTarget;
  return marker;
}
}  // namespace

// ------------------------------------------------------------------ lifecycle

void BallBehaviour::Awake() {
  instance = this;
  GlobalManager::onPlayerHitBall.Insert(HitAction::Bind<&Self::OnPlayerHitBall>(this), this, -500);
  GlobalManager::onEnemyHitBall += DHit::Bind<&Self::OnEnemyHitBall>(this);
  GlobalManager::putPlayerToServe.Insert(ServeAction::Bind<&Self::PutInPlayerServePosition>(this), this, -1);
  GlobalManager::putEnemyToServe.Insert(ServeAction::Bind<&Self::PutInEnemyServePosition>(this), this, -1);
  GlobalManager::onPlayerScore += DBool::Bind<&Self::OnPlayerScore>(this);
  GlobalManager::onPlayerWin += D0::Bind<&Self::OnMatchEnd>(this);
  GlobalManager::onPlayerLose += D0::Bind<&Self::OnMatchEnd>(this);
  UpgradeScreen::onUpgradeBought += DUpgrade::Bind<&Self::UpgradeSetup>(this);

  // These delegates are static, so the newest ball to wake answers for everybody. OnDestroy has to
  // clear them, as they hold a bound pointer to this object.
  getBallPosition = engine::Delegate<engine::Vector3()>::Bind<&Self::GetBallPosition>(this);
  distanceToTarget = engine::Delegate<engine::Vector3()>::Bind<&Self::DistanceToTarget>(this);
  timeRemaningInAir = engine::Delegate<float()>::Bind<&Self::TimeRemaningInAir>(this);
  timeRemaningToHeight = engine::Delegate<float(float)>::Bind<&Self::GetTimeRemaningToHeight>(this);
  isOnSpecial = engine::Delegate<bool()>::Bind<&Self::IsOnSpecial>(this);

  if (!rigidBody) rigidBody = GetComponent<engine::RigidBody>();
  if (!effects.confetti && !confettiPrefab.empty()) {
    if (engine::SceneObject* o = engine::Resources::Instantiate(confettiPrefab)) effects.confetti = o->GetComponent<engine::ParticleSystem>();
  }
  effects.HideConfetti();

  target = MakeMarker(targetPrefab, "Target", true);
  enemyTarget = MakeMarker(targetPrefab, "EnemyTarget", false);
  if (!target || !enemyTarget) engine::Console::Error("Ball: the court markers could not be made from \"" + targetPrefab + "\"");
  // Either marker may be null here, after the error above, so each is tested before it is wired to
  // the ball and the arc.
  for (TargetBehaviour* m : {target.Get(), enemyTarget.Get()})
    if (m) {
      m->SetBall(this);
      if (_launchRendererArc) m->launchRendererArc = _launchRendererArc;
    }
  if (_launchRendererArc) _launchRendererArc->target = target;
}

void BallBehaviour::Start() {
  // A character absent at this point leaves its reference null, and Player() or Enemy() then
  // returns null, which callers test for. KnowOpponent can fill in the opponent later.
  _playerChar = FindLink<PlayerLink>(kPlayerTag);
  _enemyChar = FindLink<OpponentLink>(kEnemyTag);
  sc = engine::Engine::Current().FindObjectOfType<SpecialMeterLink>(true);
  effects.DetachShadow();
}

// Each subscription made in Awake has its removal here. A handler added there needs its
// counterpart here, or the hub would keep calling a destroyed ball.
void BallBehaviour::OnDestroy() {
  GlobalManager::onPlayerHitBall.Remove(HitAction::Bind<&Self::OnPlayerHitBall>(this));
  GlobalManager::onEnemyHitBall -= DHit::Bind<&Self::OnEnemyHitBall>(this);
  GlobalManager::putPlayerToServe.Remove(ServeAction::Bind<&Self::PutInPlayerServePosition>(this));
  GlobalManager::putEnemyToServe.Remove(ServeAction::Bind<&Self::PutInEnemyServePosition>(this));
  GlobalManager::onPlayerScore -= DBool::Bind<&Self::OnPlayerScore>(this);
  GlobalManager::onPlayerWin -= D0::Bind<&Self::OnMatchEnd>(this);
  GlobalManager::onPlayerLose -= D0::Bind<&Self::OnMatchEnd>(this);
  UpgradeScreen::onUpgradeBought -= DUpgrade::Bind<&Self::UpgradeSetup>(this);
  // If another ball has already taken over as the instance, the static queries are bound to that
  // one and must be left alone.
  if (instance != this) return;
  instance = nullptr;
  getBallPosition = {};
  distanceToTarget = {};
  timeRemaningInAir = {};
  timeRemaningToHeight = {};
  isOnSpecial = {};
}

// Asked several times a frame: the cast is answered from the engine's table by concrete type.
PlayerLink* BallBehaviour::Player() const { return engine::ComponentCast<PlayerLink>(_playerChar.Get()); }
OpponentLink* BallBehaviour::Enemy() const { return engine::ComponentCast<OpponentLink>(_enemyChar.Get()); }

// An unset delegate counts as an ordinary match.
bool BallBehaviour::IsTutorialMatch() { return GlobalManager::isTutorialMatch && GlobalManager::isTutorialMatch(); }

// ------------------------------------------------------------------ every frame

void BallBehaviour::Update() {
  // A pause also freezes initialDelay and the reaction timer, since both are counted down further
  // on in this method.
  if (GlobalManager::paused) return;
  const float dt = engine::Time::deltaTime();
  const engine::Vector3 position = transform().position();
  flight_.onEnemySide = position.z > 0.5f;
  initialDelay -= dt;

  PlayerLink* player = Player();
  engine::SceneObject* indicator = player ? player->RangeIndicator() : nullptr;
  if (player && !rally_.isServing) {
    // The distance is the one stored by the previous Update, as it is refreshed further down. With
    // a range level of 2, input is forced to end once an opponent's ball was nearer than 3.5, and
    // this repeats each frame while that holds.
    if (flight_.myDistanceToPlayer < player->RangeLevel() + 1.5f && rally_.lastCharacterHit == Character::Oponnent)
      GlobalManager::RaiseForceInputEnd();
    if (indicator) {
      indicator->SetActive(rally_.canShoot);
      if (engine::Transform* parent = indicator->transform().Parent()) parent->Object().SetActive(rally_.canShoot);
    }
  }
  const float toGround = GetTimeRemaningToHeight(0);
  // A time of zero or less leaves the ring at its last size.
  if (toGround > 0) ballsize = DragShot::SmoothStep(0, 1, toGround);
  if (indicator) indicator->transform().SetLocalScale(engine::Vector3(ballsize));

  UpdateReaction(dt);
  if (player) flight_.myDistanceToPlayer = glm::distance(player->CharacterPosition(), position);
  UpdateMarkerColour();
}

void BallBehaviour::UpdateReaction(float dt) {
  // Before the first shot there is no prediction, and this test also keeps the division below away
  // from zero.
  if (!(predictionTime > 0)) return;
  elapsedPredictionTime -= dt;
  // The receiver is whoever did not strike last, so a user's shot times the opponent's reaction
  // and the other way round.
  CharacterLink* receiver = rally_.isPlayer ? static_cast<CharacterLink*>(Enemy()) : static_cast<CharacterLink*>(Player());
  if (!receiver) return;
  // Share of the predicted flight already used, in percent. With a prediction of 2 seconds and 1.5
  // left, 1.5 / 2 - 1 is -0.25, giving 25. Once the timer passes below zero the value grows beyond
  // 100, so the receiver stays in reaction range.
  const float elapsedPercent = std::abs((elapsedPredictionTime / predictionTime - 1.0f) * 100.0f);
  receiver->SetInRangeToReaction(receiver->ReactionThreshold() <= elapsedPercent);
}

void BallBehaviour::UpdateMarkerColour() {
  PlayerLink* player = Player();
  if (rally_.alreadyShoot || rally_.isServing) {
    // Colour 1 needs a ball in play or waiting for a serve, the character in range, and permission
    // to shoot. Every other case shows colour 2.
    if (player) player->ChooseRingColor(player->InRangeToShoot() && rally_.canShoot ? 1 : 2);
    return;
  }
  if (player) player->ChooseRingColor(2);
}

void BallBehaviour::LateUpdate() { effects.PlaceShadow(transform().position()); }

// ------------------------------------------------------------------ ends of a rally

void BallBehaviour::ReportRallyEnd(bool withEffects) {
  // Set before the event goes out: a handler that places the ball for the next serve clears this
  // flag, and setting it afterwards would mark the new rally as ended.
  rallyEnded_ = true;
  if (withEffects) {
    effects.EnableTrail(IsOnSpecial());
    effects.PlayHitBurst();
  }
  if (GlobalManager::onBallHitGround.HasSubscribers()) GlobalManager::onBallHitGround.Invoke(this);
}

void BallBehaviour::StopPlayAreaCheck() { StopRoutine(checkBoundsCoroutine); }

void BallBehaviour::StopRangeWait() {
  // The composed force is cleared only if a released shot was really waiting, so a call without a
  // pending wait leaves the drag's force untouched.
  if (!IsRoutineRunning(rangeWait_)) return;
  StopRoutine(rangeWait_);
  drag.forceV = engine::Vector3(0);
}

void BallBehaviour::DeactivateSwipe() { GlobalManager::RaiseSetSwipeActive(false); }

void BallBehaviour::OnCollisionEnter(const engine::Collision& collision) {
  if (rally_._scored || rallyEnded_) return;
  if (!collision.object || !collision.object->CompareTag(kCourtTag)) return;
  // canMakePoint keeps contacts during take-off or under a character's control from counting as
  // landings. alreadyScored becomes true in ResetBall, so no landing counts before the first
  // reset.
  if (!rally_.canMakePoint || !alreadyScored) return;
  if (!rally_.hittedNet) {
    StopPlayAreaCheck();
    ReportRallyEnd(true);
    alreadyScored = true;
    rally_.canMakePoint = false;
    return;
  }
  rally_.canMakePoint = false;
  rally_.lastCharacterHit = Character::Player;
  StopPlayAreaCheck();
  ReportRallyEnd(true);
  engine::Console::Error("T01");
}

void BallBehaviour::OnCollisionStay(const engine::Collision& collision) {
  if (rally_._scored || rallyEnded_) return;
  if (!collision.object || !collision.object->CompareTag(kCourtTag)) return;
  // Handles a ball lying on the court after a shot while landings do not count, for instance after
  // a character took control of it.
  if (!rally_.alreadyShoot || rally_.isServing || rally_.canMakePoint) return;
  // Contact time adds up over physics steps and is not restarted when the ball leaves the ground;
  // Shoot refills it. At a step of 0.02, the 2 seconds take about 100 steps of contact.
  _timeToDetectGround -= engine::Time::fixedDeltaTime();
  if (_timeToDetectGround >= 0) return;
  // Written before the report, so that subscribers reading the last hitter find the player.
  rally_.lastCharacterHit = Character::Player;
  StopPlayAreaCheck();
  ReportRallyEnd(true);
  DeactivateSwipe();
  AfterNetHit();
  _timeToDetectGround = kRestingTime;
}

void BallBehaviour::HittedNet() {
  if (rallyEnded_) return;  // a ball that already ended its rally may touch the net again
  rally_.hittedNet = true;
  engine::Console::Log("Net_02");
  // Only an opponent's ball gets these pushes, down and towards negative z, the side of the
  // player's default serve position. An impulse is divided by mass: at mass 1 they add 5 downwards
  // and 2 along the court.
  if (rally_.lastCharacterHit == Character::Oponnent && rigidBody) {
    rigidBody->AddForce(engine::Vector3(0, -1, 0) * 5.0f, engine::ForceMode::Impulse);
    rigidBody->AddForce(engine::Vector3(0, 0, -1) * 2.0f, engine::ForceMode::Impulse);
  }
  StopPlayAreaCheck();
  ReportRallyEnd(true);
  DeactivateSwipe();
  AfterNetHit();
}

// Shared by the net and the resting ball. Leaving hittedNet true makes both hit handlers refuse
// further shots until ResetBall clears it.
void BallBehaviour::AfterNetHit() {
  rally_.alreadyShoot = false;
  rally_.hittedNet = true;
  rally_.canMakePoint = false;
  if (rigidBody) rigidBody->SetAngularVelocity(engine::Vector3(0));
  effects.SetFire(false);
  rally_.hits = 0;
  DeactivateSwipe();
  engine::Console::Log("Hitted net");
}

engine::Routine BallBehaviour::PlayAreaCheck() {
  // Leaving the area matters only once the ball can score, so the watch sleeps until then and
  // finishes by itself when scoring is switched off.
  co_await engine::Wait::Until([this] { return rally_.canMakePoint; });
  while (rally_.canMakePoint) {
    // The distance is measured from the world origin, height included. A ball at (20, 0, 25) is
    // about 32 away and ends the rally, while one at exactly 30 does not.
    if (glm::length(transform().position()) > kPlayAreaRadius) {
      rally_.canMakePoint = false;
      if (!rallyEnded_) ReportRallyEnd(false);
      co_return;
    }
    co_await engine::Wait::NextFrame();
  }
}

engine::Routine BallBehaviour::EnableMakePointLater() {
  // The short wait lets the ball leave the ground. If scoring was off at the shot, a court contact
  // in this time is not taken for a landing.
  co_await engine::Wait::Seconds(0.1f);
  rally_.canMakePoint = true;
}

// ------------------------------------------------------------------ characters and score keeper

void BallBehaviour::OnCharacterControl(Character character) {
  rally_.canMakePoint = false;
  // Must run before the next line overwrites the last hitter: only a ball coming from the opponent
  // is frozen in the character's hands.
  if (rally_.lastCharacterHit == Character::Oponnent && rigidBody) rigidBody->SetKinematic(true);
  rally_.lastCharacterHit = character;
  StopPlayAreaCheck();
}

void BallBehaviour::OnCharacterLoseControl() {
  // Undoes OnCharacterControl: landings count again and physics moves the body. The play area
  // watch is not restarted here; the next Shoot does that.
  rally_.canMakePoint = true;
  if (rigidBody) rigidBody->SetKinematic(false);
}

void BallBehaviour::SetTargetScale(Character character, float scale) {
  TargetBehaviour* marker = character == Character::Player ? target.Get() : enemyTarget.Get();
  if (marker) marker->transform().SetLocalScale(engine::Vector3(scale));
}

void BallBehaviour::ResetHitsToSpecial() {
  hitsToSpecial = kHitsToSpecial;
  if (!sc) return;
  sc->ResetHits();
}

// Clears what the last rally left behind, but not rallyEnded_, the last hitter or whose serve it
// is. The two serve placements set those, which is why they wrap this call.
void BallBehaviour::ResetBall() {
  pressed = false;
  rally_.isServing = true;
  hasSwiped = false;
  effects.SetFire(false);
  rally_.alreadyShoot = false;
  rally_.hittedNet = false;
  hitsToSpecial = kHitsToSpecial;
  rally_.hits = 0;
  flight_.willHitNet = false;
  alreadyScored = true;
  // A provisional value, since Shoot replaces it with kRestingTime before the resting check can
  // apply.
  _timeToDetectGround = 0.5f;
  drag.appliedForce = engine::Vector3(0);
  flight_.targetPosition = engine::Vector3(0, -0.1f, 0);
  if (_launchRendererArc) {
    _launchRendererArc->HideLine();
    _launchRendererArc->_linePoints.clear();
  }
  StopPlayAreaCheck();
  // A ball waiting for the serve is not in play, whatever was pending from the last rally: a
  // shot released in that rally never leaves from the serve spot.
  StopRoutine(makePointCoroutine_);
  // Goes through StopRangeWait instead of stopping the routine directly, so that the force of the
  // dropped shot is cleared as well.
  StopRangeWait();
  rally_.canMakePoint = false;
  // AfterPoint takes the right to shoot away and marks the user as next to shoot; this gives it
  // back once the ball is ready. On the first serve OpenPlay grants it instead.
  if (rally_.firstLoad && rally_.isPlayer) rally_.canShoot = true;
  if (PlayerLink* p = Player()) {
    p->SetInRangeToReaction(false);
    p->SetInRangeToShoot(false);
  }
  if (OpponentLink* e = Enemy()) e->SetInRangeToReaction(false);
}

// ------------------------------------------------------------------ serve placement

void BallBehaviour::StopBody() {
  // Leaves the body non-kinematic, with neither speed nor spin carried over from the last rally.
  if (!rigidBody) return;
  rigidBody->SetKinematic(true);
  rigidBody->SetVelocity(engine::Vector3(0));
  rigidBody->SetKinematic(false);
  rigidBody->SetAngularVelocity(engine::Vector3(0));
}

void BallBehaviour::PlaceForServe(engine::Vector3 position) {
  // A rally ends once: the score keeper resets the ball while it still rolls after the point.
  rallyEnded_ = false;
  effects.DisableTrail();
  effects.HideConfetti();
  transform().SetPosition(position);
  // The user's marker waits at the player's serve spot whichever side serves.
  if (target) target->transform().SetPosition(playerServePosition);
  if (enemyTarget) enemyTarget->transform().SetPosition(engine::Vector3(0));
}

void BallBehaviour::PutInPlayerServePosition() {
  PlaceForServe(playerServePosition);
  if (!rally_.firstLoad) GlobalManager::RaiseSetSwipeActive(true);
  ResetBall();
  rally_.lastCharacterHit = Character::Player;
  StopBody();
}

void BallBehaviour::PutInEnemyServePosition() {
  PlaceForServe(enemyServePosition);
  ResetBall();
  // Keeps the user's press from starting or composing a drag until the next Shoot clears it.
  rally_.enemyServing = true;
  rally_.lastCharacterHit = Character::Oponnent;
  StopBody();
}

// The confetti appears at the predicted landing point of the last shot, not where the ball is now.
void BallBehaviour::OnPlayerScore(bool) { effects.ShowConfettiAt(flight_.targetPosition); }

void BallBehaviour::OnMatchEnd() {
  if (_launchRendererArc) _launchRendererArc->HideLine();
}

// ------------------------------------------------------------------ shots from the hub

void BallBehaviour::OnEnemyHitBall(engine::Vector2 positionInCourt, float intensity) {
  // After the net was hit no new shot leaves until the reset, though the marker is still hidden
  // and the special count still armed below.
  if (!rally_.hittedNet) {
    effects.PlayKick();
    Shoot(positionInCourt, intensity, Character::Oponnent, false);
    rally_._scored = false;
    hasSwiped = false;
  }
  SetTargetScale(Character::Player, 0);
  // Arms one hit for the special meter. OnPlayerHitBall uses it up, so repeated user's hits
  // without an opponent's hit in between count once.
  canSpecialSum = true;
}

void BallBehaviour::OnPlayerHitBall(engine::Vector2, float intensity) {
  if (!rally_.hittedNet) {
    // Has to be read before canShoot is cleared on the next line, or the kick effect would play
    // only on serves.
    if (rally_.canShoot || rally_.isServing) effects.PlayKick();
    rally_.canShoot = false;
    hasSwiped = false;
    const PlayerLink* player = Player();
    // The position passed by the hub is ignored: the shot is worked out from where the character
    // stands, or from the ball if there is no character.
    const engine::Vector3 from = player ? player->CharacterPosition() : transform().position();
    Shoot(engine::Vector2(from.x, from.z), intensity, Character::Player, true);
  }
  if (canSpecialSum) {
    if (sc) sc->AddHit();
    canSpecialSum = false;
  }
}

// Common path of both sides' shots. For the opponent the computed velocity is applied to the body;
// for the user the force has already been given by ShootWithTarget, and the velocity here only
// feeds the prediction and the event.
void BallBehaviour::Shoot(engine::Vector2 attackAngle, float, Character character, bool relative) {
  if (!IsTutorialMatch()) engine::Time::SetTimeScale(1);
  rally_.firstLoad = true;
  rally_.enemyServing = false;
  const bool byPlayer = character == Character::Player;
  if (!byPlayer) {
    if (_launchRendererArc) _launchRendererArc->Hide();
  } else {
    if (const PlayerLink* p = Player(); p && p->BallDistance() > kTooFarToShoot) engine::Console::Log("Too far to shoot!");
  }
  // A timer left from the previous shot would enable scoring too early for this one.
  StopRoutine(makePointCoroutine_);
  makePointCoroutine_ = StartRoutine(EnableMakePointLater());
  if (target) target->DisableVisuals();
  _timeToDetectGround = kRestingTime;
  // Must precede Flight() and ApplyBallVelocity, which both read it to tell whose shot this is.
  rally_.isPlayer = byPlayer;

  const float g = engine::Physics::gravity().y;
  const engine::Rect court = MatchManager::courtBounds;
  const engine::Vector3 from = transform().position();
  flight_.willHitNet = ShotBallistics::IsNetShot(attackAngle);
  // A snapshot taken while isServing still has its old value, so the ballistics can tell a serve
  // from a return. The flag is cleared near the end of this method.
  const BallFlight flight = Flight();
  const engine::Vector3 v = !byPlayer && flight_.willHitNet
                                ? ShotBallistics::CalculateBallVelocityHittingNet(flight, from, attackAngle, g, court, relative)
                                : ShotBallistics::CalculateBallVelocity(flight, from, attackAngle, g, court, relative);
  ApplyBallVelocity(v);
  rally_.lastCharacterHit = character;
  ++rally_.hits;
  SetBallHitVisuals(character);
  // Restarts the reaction timer at full length. The previous prediction goes in as the current
  // time, and the flight state is read afresh after the velocity was applied.
  predictionTime = elapsedPredictionTime = CalculatePredictionTime(predictionTime, v.y, g);

  if (!byPlayer) {
    // Straight-line travel over the predicted time. From x 1 and z 6 with velocities 2 and -8 for
    // 1.5 seconds, the target is x 4 and z -6.
    flight_.targetPosition = engine::Vector3(from.x + predictionTime * v.x, 0.02f, from.z + predictionTime * v.z);
  } else {
    const engine::Vector3 vel = rigidBody ? rigidBody->velocity() : engine::Vector3(0);
    flight_.targetPosition = engine::Vector3(from.x + vel.x, 0.02f, from.z + vel.z);
  }
  if (target) target->ChangeCourtPosition(flight_.targetPosition);
  if (GlobalManager::onBallCalculatedPosition.HasSubscribers()) {
    // The inside-court flag is judged by the marker after ChangeCourtPosition, and by the plain
    // target only when there is no marker.
    const engine::Vector3 marker = target ? target->transform().position() : flight_.targetPosition;
    GlobalManager::onBallCalculatedPosition.Invoke(this, flight_.targetPosition, v, predictionTime,
                                                   court.Contains(engine::Vector2(marker.x, marker.z)), flight_.willHitNet);
  }
  // The old watch is stopped first so that one watch at most follows the ball.
  StopPlayAreaCheck();
  checkBoundsCoroutine = StartRoutine(PlayAreaCheck());
  rally_.alreadyShoot = true;
  rally_.isServing = false;
  // An opponent's shot is what allows the user to answer; OnPlayerHitBall takes that right away
  // again.
  if (!byPlayer) rally_.canShoot = true;
}

void BallBehaviour::ApplyBallVelocity(engine::Vector3 v) {
  if (!rigidBody) return;
  rigidBody->SetKinematic(false);
  if (!rally_.isPlayer) {
    rigidBody->SetVelocity(v);
    // The spin swaps the x and z of the velocity and multiplies by four: (1, 3, -8) becomes (-32,
    // 12, 4).
    const engine::Vector3 spin = engine::Vector3(v.z, v.y, v.x) * 4.0f;
    rigidBody->SetAngularVelocity(spin);
    if (_launchRendererArc && enemyTarget)
      _launchRendererArc->UpdateTrajectory(spin, *rigidBody, enemyTarget->transform().position());
    return;
  }
  // The user's branch leaves the velocity alone, as overwriting it would compete with the force of
  // the drag.
  if (PlayerLink* p = Player()) p->SetInRangeToShoot(false);
  if (!_launchRendererArc)
    engine::Console::Log(fmt::format("Target position:({}, {}, {})  Transform Reference({}, {}, {})", flight_.targetPosition.x,
                                     flight_.targetPosition.y, flight_.targetPosition.z, transformReference.x, transformReference.y,
                                     transformReference.z));
}

void BallBehaviour::SetBallHitVisuals(Character character) {
  effects.SetBallHitVisuals(character == Character::Player, IsOnSpecial());
}

// ------------------------------------------------------------------ the user's drag shot

void BallBehaviour::PressDown(engine::Vector2 pointer) {
  if (GlobalManager::paused || hasSwiped) return;
  drag.ReadCurve();
  if (!rally_.gameStarted || initialDelay > 0) return;
  // Each press starts the minimum press time again, which PressDrag then counts down.
  drag.actualPressTime = drag.tuning.minPressedTime;
  if (!rally_.enemyServing) drag.Begin(pointer);
  // For the user's serve the enemy marker doubles as the starting point that ShotStart reads. In a
  // rally it stays where it was.
  if (rally_.isServing && !rally_.enemyServing && enemyTarget) {
    // The user's serve starts at the feet; without a character, from where the ball waits.
    const PlayerLink* p = Player();
    engine::Vector3 start = transform().position();
    start.y = 0;
    if (p && p->FeetPosition()) start = p->FeetPosition()->position();
    enemyTarget->transform().SetPosition(start);
  }
}

void BallBehaviour::PressDrag(engine::Vector2 pointer) {
  if (hasSwiped || !rally_.gameStarted || initialDelay > 0) return;
  // The finger moves in real time: in the tutorial's slow motion a swipe composes the same shot
  // as at full speed, instead of one too short to count.
  const float dt = engine::Time::unscaledDeltaTime();
  const bool counts = drag.CountDown(dt, rally_.isServing);
  // A drag that is still too short, or one made during the opponent's serve, composes no force.
  if (!counts || rally_.enemyServing) return;
  drag.GrowHeight(dt);
  if (const PlayerLink* p = Player()) SetTargetScale(Character::Player, p->AccuracyOffset());
  if (target) target->SetSmallTargetSize(drag._targetMultiplier);
  drag.Compose(pointer, transform().position().x);
  // The force is composed before this test, so a scene without an arc still shoots and only lacks
  // the preview.
  if (!_launchRendererArc || !rigidBody || !enemyTarget) return;
  if (!_showLineWhileDragging) _launchRendererArc->Hide();
  _launchRendererArc->UpdateTrajectory(drag.forceV, *rigidBody, ShotStart());
  if (_showLineWhileDragging && target) _launchRendererArc->ShowLine(target->transform());
}

// Decides whether a released shot may go. Out of range refuses, even at exactly the range, and a
// serve in range accepts. Otherwise the ball must be less than 1 behind the character: with the
// character at z -6, a ball at -6.5 passes, while one at -7.5 keeps the earlier answer.
bool BallBehaviour::CloseEnoughRule(bool current) const {
  const PlayerLink* p = Player();
  if (p && !(flight_.myDistanceToPlayer < p->PlayerRange())) return false;
  if (rally_.isServing) return true;
  if (!p || transform().position().z > p->CharacterPosition().z - 1.0f) return true;
  return current;
}

void BallBehaviour::PressUp() {
  // ReleasePress sets hasSwiped only after this returns, because the shot itself clears it. From
  // then on new drags are refused until the opponent hits or the ball is reset.
  if (hasSwiped || !rally_.gameStarted) return;
  if (rigidBody) rigidBody->SetKinematic(false);
  rally_.closeEnoughtToShoot = CloseEnoughRule(rally_.closeEnoughtToShoot);
  // One pending shot at most: the newest release is the one that goes (two pending waits
  // would both shoot in the same frame, doubling the force).
  StopRoutine(rangeWait_);
  if (rally_.closeEnoughtToShoot)
    ShootWithTarget(drag.forceV);
  else
    rangeWait_ = StartRoutine(WaitForBallInRange(drag.forceV));
  pressed = false;
  HideArc();  // the ball's own flight shows the shot from here
}

engine::Vector3 BallBehaviour::ShotStart() const {
  // With the marker at height 0 the shot starts at 0.35. The arc and the real shot both use this
  // point, so they agree.
  const engine::Vector3 at = enemyTarget ? enemyTarget->transform().position() : transform().position();
  return at + engine::Vector3(0, kShotRaise, 0);
}

void BallBehaviour::HideArc() {
  if (_launchRendererArc) _launchRendererArc->HideLine();
}

engine::Routine BallBehaviour::WaitForBallInRange(engine::Vector3 force) {
  // Checked once per frame until the ball comes into range or the rally ends. The force is the
  // copy taken at release, so later changes to the drag do not alter the shot.
  for (;;) {
    // A point given meanwhile (or any other end of the rally) cancels the shot.
    if (rally_._scored || rallyEnded_) {
      drag.forceV = engine::Vector3(0);
      if (_launchRendererArc) _launchRendererArc->HideLine();
      co_return;
    }
    if (rally_.closeEnoughtToShoot) {
      ShootWithTarget(force);
      co_return;
    }
    if (_launchRendererArc && rigidBody && enemyTarget)
      _launchRendererArc->UpdateTrajectory(drag.forceV, *rigidBody, ShotStart());
    rally_.closeEnoughtToShoot = CloseEnoughRule(rally_.closeEnoughtToShoot);
    co_await engine::Wait::NextFrame();
  }
}

void BallBehaviour::ShootWithTarget(engine::Vector3 force) {
  if (!IsTutorialMatch()) engine::Time::SetTimeScale(1);
  PlayerLink* player = Player();
  // Without permission to shoot, a character in range leaves everything as it was; otherwise the
  // shot is dropped and the right to shoot goes with it.
  if (!rally_.closeEnoughtToShoot) {
    if (player && player->InRangeToShoot()) return;
    drag.appliedForce = engine::Vector3(0);
    transform().SetRotation(engine::Quaternion(1, 0, 0, 0));
    rally_.canShoot = false;
    return;
  }
  drag.appliedForce = force;
  // Stops the incoming ball first, because a force adds to existing speed. At mass 1 and a step of
  // 0.02, a force of 400 adds 8; against a leftover -10 the ball would still travel at -2.
  if (rigidBody) {
    rigidBody->SetKinematic(true);
    rigidBody->SetVelocity(engine::Vector3(0));
    rigidBody->SetKinematic(false);
  }
  if (player && player->FeetPosition()) transform().SetRotation(player->FeetPosition()->rotation());
  if (enemyTarget) transform().SetPosition(ShotStart());
  // A force over one physics step: the velocity change the arc was drawn with.
  if (rigidBody) rigidBody->AddForce(drag.appliedForce, engine::ForceMode::Force);
  // Still describes the previous shot here, so it has to be tested before OnPlayerHitBall makes
  // this one the user's.
  if (!rally_.isPlayer) SetTargetScale(Character::Player, 0);
  OnPlayerHitBall(engine::Vector2(0), 1.0f);
  // Comes after the hit because Shoot has just moved the marker to the new landing point. A marker
  // at x 5 and z 8.5 counts as inside, one at z 0.15 does not.
  if (OpponentLink* enemy = Enemy()) {
    const engine::Vector3 m = target ? target->transform().position() : flight_.targetPosition;
    enemy->SetWillHitInside(m.x >= -5 && m.x <= 5 && m.z > 0.15f && m.z <= 8.5f);
  }
  drag.ClearHeight();
}

// ------------------------------------------------------------------ flight queries

BallFlight BallBehaviour::Flight() const {
  // Copies the state the ballistics need, so later changes to the ball do not reach a snapshot
  // already taken. A missing body gives zero velocity and a missing net the origin.
  BallFlight f;
  f.position = transform().position();
  f.velocity = rigidBody ? rigidBody->velocity() : engine::Vector3(0);
  f.scaleY = transform().lossyScale().y;
  f.netPosition = net ? net->transform().position() : engine::Vector3(0);
  f.netHeight = netHeight;
  f.isPlayer = rally_.isPlayer;
  f.isServing = rally_.isServing;
  f.canShoot = rally_.canShoot;
  f.minMaxPredictionTime = _minMaxPredictionTime;
  f.targetPosition = flight_.targetPosition;
  f.specialActive = IsOnSpecial();
  return f;
}

float BallBehaviour::CalculatePredictionTime(float currentTime, float verticalVelocity, float gravity) const {
  return ShotBallistics::CalculatePredictionTime(Flight(), currentTime, verticalVelocity, gravity);
}

float BallBehaviour::GetTimeRemaningToHeight(float height) const {
  return WorldBallistics::GetTimeRemaningToHeight(Flight(), height);
}

engine::Vector3 BallBehaviour::GetBallPositionInHeight(float height) const {
  return WorldBallistics::GetBallPositionInHeight(Flight(), height);
}

engine::Vector3 BallBehaviour::DistanceToTarget() const { return ShotBallistics::DistanceToTarget(Flight()); }
engine::Vector3 BallBehaviour::GetBallPosition() const { return transform().position(); }
// Reads the meter's shared flag, so it answers even when Start found no meter in the scene.
bool BallBehaviour::IsOnSpecial() const { return SpecialMeterLink::specialEnable; }
