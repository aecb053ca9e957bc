/*
 * Takes a pick-up from Setup to its removal. The ball's trigger calls Collect, which pays and
 * starts the clock collecting_; Update animates from that clock and, when time is up,
 * OnFinishCollectAnimation reports the spot and destroys the object. Setup has to come first, as
 * it supplies the spot, the listener and the kind to pay.
 */
#include "game/specials/CollectableBehaviour.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinsHUD.h"
#include "game/economy/CoinsManager.h"
#include "game/framework/ui/UIPositions.h"
#include "game/specials/SpecialController.h"

void CollectableBehaviour::Setup(engine::Delegate<void(int)> listener, int spot, CollectableTypes kind, engine::Camera* camera,
                                 engine::Canvas* canvas, engine::TemplateBuilder power, engine::SceneObject* bar) {
  onClickedListener = listener;
  position = spot;
  type = kind;
  mainCamera = camera;
  mainCanvas = canvas;
  powerObjectAnimation = std::move(power);
  powerBar = bar;
  if (specialObject) specialObject->SetActive(type == CollectableTypes::special);
  if (coinsObject) coinsObject->SetActive(type == CollectableTypes::coins);
  if (coinsTextHolder) coinsTextHolder->SetActive(false);
  popped = false;
}

engine::Vector3 CollectableBehaviour::ScreenPoint() const {
  // Without a camera from Setup the main camera is used; with neither, the point is the origin.
  engine::Camera* cam = mainCamera ? mainCamera.Get() : engine::Camera::main();
  if (!cam) return engine::Vector3(0);
  engine::Vector3 s = cam->WorldToScreenPoint(transform().position());
  return engine::Vector3(s.x, s.y, 0);
}

void CollectableBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (other.Object().tag() == "Ball") Collect();
}

void CollectableBehaviour::Collect() {
  // The object stays for another 0.45 s after the hit, so the ball may enter the trigger again;
  // popped stops a second payment.
  if (popped) return;
  popped = true;
  if (type == CollectableTypes::coins) {
    CoinsManager::ChangeCoins(kCoins);
    CoinsHUD::DoCoinAnimationToHUD(ScreenPoint(), 5, 0.05f, 0.5f, nullptr, 0.25f);
    if (coinsText) coinsText->SetText("+" + std::to_string(kCoins));
    if (coinsTextHolder) {
      coinsTextHolder->SetActive(true);
      SetUIPosition(*coinsTextHolder, ScreenPoint());
    }
  } else {
    engine::Console::Log("Giving Special");
    SpecialController::incraseSpecialBar.Invoke();
    if (powerObjectAnimation) StartRoutine(PowerFlight());
  }
  // Any value from 0 up means collecting to Update, so this starts the animation.
  collecting_ = 0;
}

engine::Routine CollectableBehaviour::PowerFlight() {
  engine::SceneObject* copy = powerObjectAnimation(nullptr);
  if (!copy) co_return;
  animationObject = copy;
  const engine::Vector3 start = transform().position();
  copy->transform().SetPosition(start);
  for (float t = 0; t < kPowerFlightSeconds; t += engine::Time::deltaTime()) {
    // The copy can be destroyed between frames. The Ref tells, while the raw pointer does not, so
    // it is tested before each move.
    if (!animationObject) co_return;
    // Read each frame so that the flight follows a moving bar; without a bar the copy stays at its
    // start.
    const engine::Vector3 end = powerBar ? powerBar->transform().position() : start;
    const float k = std::clamp(t / kPowerFlightSeconds, 0.0f, 1.0f);
    // Eases in and out: a quarter of the time covers about 0.16 of the way, half the time covers
    // 0.5.
    copy->transform().SetPosition(start + (end - start) * (k * k * (3 - 2 * k)));
    co_await engine::Wait::NextFrame{};
  }
  if (animationObject) engine::Destroy(animationObject.Get());
}

void CollectableBehaviour::Update() {
  const float dt = engine::Time::deltaTime();
  spin_ += dt * (collecting_ >= 0 ? 900.0f : 120.0f);
  // Progress from 0 to 1. After 0.225 s of 0.45 it is 0.5, which gives a scale of 0.55 and a rise
  // of 0.3.
  const float k = collecting_ >= 0 ? std::min(collecting_ / kCollectSeconds, 1.0f) : 0.0f;
  // The look (not the trigger) spins and, once collected, rises and shrinks away.
  for (const auto& look : {coinsObject, specialObject})
    if (look) {
      look->transform().SetLocalRotation(engine::EulerDegrees(0, spin_, 0));
      look->transform().SetLocalScale(engine::Vector3(1 - 0.9f * k));
      look->transform().SetLocalPosition(engine::Vector3(0, 0.6f * k, 0));
    }
  if (collecting_ < 0) return;
  collecting_ += dt;
  if (coinsTextHolder && coinsTextHolder->activeSelf()) {
    engine::Vector3 p = ScreenPoint();
    // The rise is scaled with the canvas: halfway, at a scale factor of 2, it is 120.
    p.y += 120 * k * (mainCanvas ? mainCanvas->scaleFactor() : 1.0f);
    SetUIPosition(*coinsTextHolder, p);
  }
  if (collecting_ >= kCollectSeconds) OnFinishCollectAnimation();
}

void CollectableBehaviour::OnFinishCollectAnimation() {
  if (collecting_ < 0 && !popped) return;
  collecting_ = -1;
  if (onClickedListener) onClickedListener(position);
  // Dropped after the report so that a second call cannot free the spot twice.
  onClickedListener = {};
  Clear();
}

void CollectableBehaviour::Clear() { engine::Destroy(&Object()); }

void CollectableBehaviour::OnDestroy() {
  // The copy was built with a null parent and the text sits on the coin canvas, so both are
  // destroyed here explicitly.
  if (animationObject) engine::Destroy(animationObject.Get());
  if (coinsTextHolder) engine::Destroy(coinsTextHolder.Get());
}
