/*
 * Switches the ball's looks and sounds on request, testing each reference first so that an unset
 * part is skipped while the rest still work. SetBallHitVisuals handles a whole shot: it sets fire,
 * trails and burst through the smaller methods, then tints and restarts the shot trail. No state
 * is kept here; it lives in the scene objects.
 */
#include "game/match/BallEffects.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace {
void SetActive(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void BallEffects::EnableTrail(bool special) {
  SetActive(normalTrail, !special);
  SetActive(specialkickTrail, special);
}

void BallEffects::DisableTrail() {
  SetActive(normalTrail, false);
  SetActive(specialkickTrail, false);
}

void BallEffects::SetFire(bool on) { SetActive(fireBall, on); }

void BallEffects::PlayHitBurst() {
  if (!hitEffect) return;
  hitEffect->Object().SetActive(true);
  hitEffect->Play();
}

void BallEffects::SetBallHitVisuals(bool byPlayer, bool special) {
  SetFire(special);
  // A special shot takes its own colour whoever struck it; byPlayer matters only for normal shots.
  const engine::Color color = special ? specialShootColor : (byPlayer ? playerShootColor : enemyShootColor);
  EnableTrail(special);
  PlayHitBurst();
  if (!trailEffect) return;
  trailEffect->Object().SetActive(true);
  if (trailEffect->material) {
    // Each ball colours its own copy, never a material other effects share.
    trailEffect->material = std::make_shared<engine::Material>(*trailEffect->material);
    trailEffect->material->SetColor("_TintColor", color);
  }
  trailEffect->startColor = color;
  trailEffect->Play();
}

void BallEffects::ShowConfettiAt(engine::Vector3 position) {
  if (!confetti) return;
  confetti->Object().SetActive(true);
  confetti->transform().SetPosition(position);
  confetti->Play();
}

void BallEffects::HideConfetti() {
  if (confetti) confetti->Object().SetActive(false);
}

void BallEffects::PlayKick() {
  if (_audioSource && _ballKickSFX) _audioSource->PlayOneShot(_ballKickSFX);
}

void BallEffects::PlaceShadow(engine::Vector3 ballPosition) {
  if (!_blobShadowTransform) return;
  engine::Transform& t = _blobShadowTransform->transform();
  // The offset is added to world y: with the default 0.5, a ball at height 1 puts this object at
  // 1.5.
  t.SetPosition(ballPosition + engine::Vector3(0, _blobShadowOffset, 0));
  // The view direction is world down, so the up hint must be another axis; world y would be
  // parallel to it and leave the rotation undefined.
  t.SetRotation(engine::LookRotation(engine::Vector3(0, -1, 0), engine::Vector3(0, 0, 1)));
}

void BallEffects::DetachShadow() {
  if (_blobShadowTransform) _blobShadowTransform->transform().SetParent(nullptr, true);
}
