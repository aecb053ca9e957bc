#pragma once
// The match ball's looks: the trails (normal or special), the shot trail coloured by the
// striker, the contact burst, the fire look of special shots, the confetti of a user's point,
// the kick sound and the flat shadow under the ball. Every part is optional.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
class SceneObject;
class Transform;
}  // namespace engine

class BallEffects {
 public:
  engine::Ref<engine::AudioSource> _audioSource;
  std::shared_ptr<const engine::AudioClip> _ballKickSFX;
  engine::Ref<engine::SceneObject> _blobShadowTransform;
  float _blobShadowOffset = 0.5f;
  engine::Ref<engine::SceneObject> normalTrail;
  engine::Ref<engine::SceneObject> specialkickTrail;
  engine::Ref<engine::ParticleSystem> trailEffect;
  engine::Ref<engine::ParticleSystem> hitEffect;
  engine::Ref<engine::SceneObject> fireBall;
  engine::Ref<engine::ParticleSystem> confetti;
  engine::Color playerShootColor{0.25f, 0.75f, 1.0f, 1};
  engine::Color enemyShootColor{1.0f, 0.45f, 0.25f, 1};
  engine::Color specialShootColor{1.0f, 0.85f, 0.1f, 1};

  // Exactly one of the two trails, by whether the special shot is on.
  void EnableTrail(bool special);
  void DisableTrail();
  void SetFire(bool on);
  // Fire look, trails, burst and shot-trail colour for a shot by the user or the opponent.
  void SetBallHitVisuals(bool byPlayer, bool special);
  void PlayHitBurst();
  void ShowConfettiAt(engine::Vector3 position);
  void HideConfetti();
  void PlayKick();
  // Under the ball, offset along world up, looking straight down.
  void PlaceShadow(engine::Vector3 ballPosition);
  // The shadow lives on its own so it does not roll with the ball.
  void DetachShadow();
};
