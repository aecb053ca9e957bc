/*
 * Runs two separate timers from Update, one for the coin label and one for the sinking, each idle
 * while its value is negative. A scoring hit starts the first and PlayDisappearAnimation the
 * second, so the label can still be fading while the barrel goes down. Progress on both is capped
 * at 1, so one long frame lands on the end pose and not past it.
 */
#include "game/minigame/PongBarrel.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/UIPositions.h"

void PongBarrel::Awake() {
  if (coinsCanvas) coinsCanvas->SetActive(false);
}

bool PongBarrel::OnBallCollide() {
  if (collected) return false;
  collected = true;
  if (coinsText) coinsText->SetText(fmt::format("+{}", coins));
  if (coinsCanvas) coinsCanvas->SetActive(true);
  labelFor_ = 0;
  PlaceLabel(0);
  return true;
}

void PongBarrel::OnCoinsAnimationEnd() {
  labelFor_ = -1;
  if (coinsCanvas) coinsCanvas->SetActive(false);
}

void PongBarrel::PlayDisappearAnimation() {
  // A repeated call must not read startY_ from a half-sunk barrel, or the sinking would begin
  // again from there.
  if (disappearFor_ >= 0) return;
  disappearFor_ = 0;
  startY_ = transform().localPosition().y;
}

// The label rides over the barrel on the screen, rising as it fades out.
void PongBarrel::PlaceLabel(float rise) {
  engine::SceneObject* label = coinsCanvas.Get();
  engine::Camera* camera = engine::Camera::main();
  if (!label || !camera) return;
  engine::Vector3 over = transform().position() + engine::Vector3(0, 1.6f + rise, 0);
  engine::Vector3 screen = camera->WorldToScreenPoint(over);
  SetUIPosition(*label, engine::Vector3(screen.x, screen.y, 0));
}

void PongBarrel::Update() {
  const float dt = engine::Time::deltaTime();
  if (labelFor_ >= 0) {
    labelFor_ += dt;
    const float k = std::min(labelFor_ / kLabelSeconds, 1.0f);
    PlaceLabel(0.8f * k);
    if (coinsText) {
      engine::Color c = coinsText->color();
      // Squaring keeps the label readable early on: at 0.6 s of 1.2, k is 0.5 and alpha is still
      // 0.75.
      c.a = 1 - k * k;
      coinsText->SetColor(c);
    }
    if (labelFor_ >= kLabelSeconds) OnCoinsAnimationEnd();
  }
  if (disappearFor_ >= 0) {
    disappearFor_ += dt;
    // Sinks into the sand while it shrinks; the controller removes it a little later.
    const float k = std::min(disappearFor_ / kDisappearSeconds, 1.0f);
    engine::Vector3 p = transform().localPosition();
    // Measured from startY_, not from the last frame, so steps never add up. At 0.3 s, k is 0.5:
    // 0.3 down and scale 0.7.
    p.y = startY_ - 1.2f * k * k;
    transform().SetLocalPosition(p);
    transform().SetLocalScale(engine::Vector3(1 - 0.6f * k));
  }
}
