/*
 * Flies the minigame's ball from a kick to its end. Shoot turns the swipe's aim into a court
 * point, pulls it to a near barrel, computes a lob and launches the body. The flags `shooted` and
 * `flying_` then tell whether the kick is live: a landing, a barrel, leaving the bounds or a
 * timeout closes it and raises onBallHitGround or onBallInsideCup. PutToKick holds the ball still
 * at its start position for the next kick.
 */
#include "game/minigame/PongBall.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/utilities/GenericCoroutines.h"
#include "game/match/GameData.h"
#include "game/match/GlobalManager.h"
#include "game/minigame/PongBarrel.h"
#include "game/minigame/PongController.h"

namespace {
using Self = PongBall;
using D0 = engine::Delegate<void()>;
using Hit = engine::Delegate<void(engine::Vector2, float)>;

std::string Vec(engine::Vector3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }
}  // namespace

void PongBall::Awake() {
  gameData_ = GlobalManager::GetGameData();
  // With no saved data the defaults are used, so Shoot can read gravity without a check.
  if (!gameData_) gameData_ = std::make_shared<GameData>();
  GlobalManager::onPlayerHitBall.Insert(Hit::Bind<&Self::Shoot>(this), this, -500);
  PongController::PutToKick += D0::Bind<&Self::PutToKick>(this);
}

void PongBall::OnDestroy() {
  GlobalManager::onPlayerHitBall.Remove(Hit::Bind<&Self::Shoot>(this));
  PongController::PutToKick -= D0::Bind<&Self::PutToKick>(this);
}

void PongBall::PutToKick() {
  if (engine::RigidBody* body = rigidBody.Get()) {
    body->SetKinematic(true);
    body->SetVelocity(engine::Vector3(0));
    body->SetAngularVelocity(engine::Vector3(0));
  }
  transform().SetPosition(initialPosition);
  shooted = false;
  flying_ = -1;
  StopRoutine(bounds_);
}

engine::Vector3 PongBall::AimPoint(engine::Vector2 aim) const {
  const engine::Rect& court = PongController::courtBounds;
  float zt = court.yMin() + (court.yMax() - court.yMin()) * aim.y;
  // The sideways aim is added to the ball's own x, while the depth is measured on the court alone.
  float xt = court.xMin() + (court.xMax() - court.xMin()) * aim.x + transform().position().x;
  const PongBarrel* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (const auto& b : PongController::barrelsPositions) {
    if (!b) continue;
    const engine::Vector3 p = b->transform().position();
    const float d = glm::length(engine::Vector3(xt - p.x, 0, zt - p.z));
    // The strict comparison keeps the first of two equally near barrels.
    if (d < best) best = d, nearest = b.Get();
  }
  if (nearest && best < threshHold) {
    const engine::Vector3 p = nearest->transform().position();
    xt = p.x;
    // The aim lies one unit past the barrel's position, because Lob sets the arc's height at
    // barrelWidth before its target.
    zt = p.z + 1;
    engine::Console::Log(fmt::format("Forcing to position {}", Vec(engine::Vector3(xt, 0, zt))));
  }
  return engine::Vector3(xt, 0, zt);
}

// Finds the parabola that is h above launch level at distance r and back at that level at distance
// R. With R = 4, r = 3, h = 1.5 and g = -9.81 the tangent is 6 / 3 = 2, the speed about 7.0, vy
// about 6.26 and the time about 1.28 s. The caller must pass a negative g.
engine::Vector3 PongBall::Lob(engine::Vector3 p, engine::Vector3 target, float g, float& time) const {
  // The lob needs the aim beyond the rim; one aimed short of it is carried just past the rim,
  // so a kick always goes forward over the net.
  const float minAhead = barrelWidth + 0.5f;
  if (target.z - p.z < minAhead) target.z = p.z + minAhead;
  const engine::Vector3 d2(target.x - p.x, 0, target.z - p.z);
  const engine::Vector3 d1(target.x - p.x, 0, target.z - barrelWidth - p.z);
  const float R = glm::length(d2), r = glm::length(d1);
  const float s = transform().lossyScale().y;
  // The floor of 0.1 keeps the angle above zero when the ball starts high: a rim of 1, a scale of
  // 0.3 and a height of 3 would give -0.2.
  const float h = std::max(barrelHeight + s - 0.5f * p.y, 0.1f);
  const float theta = std::atan(h * R / (R * r - r * r));
  const float v = std::sqrt(-g * R / std::sin(2 * theta));
  const float vy = v * std::sin(theta);
  time = 2 * vy / -g;
  return engine::Vector3(d2.x / time, vy, d2.z / time);
}

void PongBall::Shoot(engine::Vector2 aim, float) {
  // Until this delay has passed, collisions are ignored and the timeout does not count, so a
  // contact at launch is not taken for a miss.
  Tarnel::Utilities::GenericCoroutines::DoAfterTime(kShotArmSeconds, D0::FromCallable([this] { shooted = true; }), this);
  gameData_->currentGravity = gameData_->gravity;
  engine::Physics::SetGravity(engine::Vector3(0, gameData_->gravity, 0));
  // The arc takes the root of -g and divides by g, so it needs a negative value.
  const float g = gameData_->gravity < 0 ? gameData_->gravity : -9.81f;
  const engine::Vector3 p = transform().position();
  float flight = 0;
  const engine::Vector3 v = Lob(p, AimPoint(aim), g, flight);
  if (engine::RigidBody* body = rigidBody.Get()) {
    // PutToKick left the body kinematic; it must be released for gravity to carry it along the
    // arc.
    body->SetKinematic(false);
    body->SetVelocity(v);
    body->SetAngularVelocity(engine::Vector3(4 * v.z, 0, 4 * v.x));
  }
  const float s = transform().lossyScale().y;
  // Time until the centre is half the ball's scale above the ground, which is later than Lob's
  // return to launch height. From height 1 with scale 0.3, vy 6.26 and g -9.81 it is about 1.40 s
  // against 1.28 s.
  const float t = (-v.y - std::sqrt(v.y * v.y - 2 * g * (p.y - 0.5f * s))) / g;
  engine::Console::Log(fmt::format("BallVelocity: {}, Prediction time: {:.3f}", Vec(v), t));
  onBallCalculatedPosition.Invoke(engine::Vector3(p.x + v.x * t, 0.01f, p.z + v.z * t), v, t);
  PlayEffect(kickSound);
  flying_ = 0;
  StopRoutine(bounds_);
  bounds_ = StartRoutine(BoundsRoutine());
}

engine::Routine PongBall::BoundsRoutine() {
  // Without this wait the loop would end at once, since `shooted` is set only after the arming
  // delay.
  co_await engine::Wait::Until([this] { return shooted; });
  while (shooted) {
    if (glm::length(transform().position()) > kOutOfBoundsRadius) {
      // Clearing the flag also halts the timeout in Update. EndKick is not used here, as it would
      // stop this very routine.
      shooted = false;
      onBallHitGround.Invoke();
      co_return;
    }
    co_await engine::Wait::NextFrame{};
  }
}

void PongBall::Update() {
  if (shadow) shadow->transform().SetPosition(transform().position());
  if (flying_ < 0 || !shooted) return;
  flying_ += engine::Time::deltaTime();
  // The limit is on time since arming, not on the ball's speed.
  if (flying_ > kRestTimeout) {
    engine::Console::Log("Pong: the ball came to rest without landing; the kick is lost");
    // The kick is closed before the listeners run, so one that sets up the next kick does not have
    // its state undone afterwards.
    EndKick();
    onBallHitGround.Invoke();
  }
}

void PongBall::EndKick() {
  StopRoutine(bounds_);
  shooted = false;
  flying_ = -1;
}

void PongBall::PlayEffect(const std::shared_ptr<const engine::AudioClip>& sound) {
  if (engine::ParticleSystem* fx = hitEffect.Get()) {
    fx->Object().SetActive(true);
    fx->Play();
  }
  if (engine::AudioSource* audio = audioSource.Get(); audio && sound) audio->PlayOneShot(sound);
}

void PongBall::OnCollisionEnter(const engine::Collision& c) {
  if (!shooted || !c.object) return;
  const std::string& tag = c.object->tag();
  // Either tag counts as a miss, whereas touching the bucket only plays a sound and leaves the
  // kick live, so the ball may still drop in.
  if (tag == "Court" || tag == "Untagged") {
    EndKick();
    PlayEffect(missSound);
    onBallHitGround.Invoke();
  } else if (tag == PongBarrel::kBucketTag) {
    PlayEffect(bucketSound);
  }
}

void PongBall::OnTriggerEnter(engine::Collider& other) {
  if (other.Object().tag() != PongBarrel::kTargetTag) return;
  // The trigger is a child of the barrel, so the PongBarrel is looked up on its parent. A barrel
  // already collected does not count again.
  engine::Transform* parent = other.transform().Parent();
  PongBarrel* barrel = parent ? parent->Object().GetComponent<PongBarrel>() : nullptr;
  if (!barrel || barrel->collected) return;
  EndKick();
  // In: the ball drops out of sight into the barrel until the next kick.
  if (engine::RigidBody* body = rigidBody.Get()) body->SetKinematic(true);
  const engine::Vector3 mouth = barrel->transform().position();
  // Sits 0.4 below the rim but never under height 0: a rim at 1 gives 0.6, one at 0.3 gives 0.
  transform().SetPosition(engine::Vector3(mouth.x, std::max(0.0f, barrelHeight - 0.4f), mouth.z));
  barrel->OnBallCollide();
  onBallInsideCup.Invoke(barrel);
  PlayEffect(scoreSound);
}
