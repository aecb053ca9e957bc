#pragma once
// The kicked ball of the bonus stage: back on its spot for every kick, then a lob through the
// rim of the barrel it is aimed at (pulled onto a barrel it nearly hits). It tells how the kick
// ended: on the ground or out of bounds, or in a barrel's mouth.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
class RigidBody;
class SceneObject;
}  // namespace engine
class GameData;
class PongBarrel;

class PongBall : public engine::Component {
 public:
  static constexpr float kShotArmSeconds = 0.1f;
  static constexpr float kOutOfBoundsRadius = 30;
  // A kick that comes to rest without an ending (on a rim, say) is lost after this long.
  static constexpr float kRestTimeout = 6;

  engine::Ref<engine::RigidBody> rigidBody;
  engine::Ref<engine::ParticleSystem> hitEffect;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::SceneObject> shadow;  // kept over the ball; it lays itself on the sand
  std::shared_ptr<const engine::AudioClip> kickSound, bucketSound, scoreSound, missSound;
  engine::Vector3 initialPosition{0, 0.3f, -2};
  float barrelHeight = 1.0f;
  float barrelWidth = 1.0f;
  float threshHold = 2.0f;
  bool shooted = false;

  static inline engine::Event<engine::Vector3, engine::Vector3, float> onBallCalculatedPosition;
  static inline engine::Event<> onBallHitGround;
  static inline engine::Event<PongBarrel*> onBallInsideCup;

  // The world point a kick with aim (ax, ay) in [0, 1] goes for, after the snap onto a barrel.
  engine::Vector3 AimPoint(engine::Vector2 aim) const;
  // The launch velocity of the lob from `from` to `target` through the near rim; the flight
  // time in `time`.
  engine::Vector3 Lob(engine::Vector3 from, engine::Vector3 target, float gravity, float& time) const;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

  void PutToKick();
  void Shoot(engine::Vector2 aim, float duration);

 private:
  engine::Routine BoundsRoutine();
  void EndKick();
  void PlayEffect(const std::shared_ptr<const engine::AudioClip>& sound);

  std::shared_ptr<GameData> gameData_;
  engine::RoutineHandle bounds_;
  float flying_ = -1;  // seconds since the kick; -1: no kick
};
