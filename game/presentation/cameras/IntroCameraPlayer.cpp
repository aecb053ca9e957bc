/*
 * Flies a second camera into the main camera's pose and then hands over. The static Play reaches
 * the registered instance, Fly starts a move and a turn side by side, and the end of the move runs
 * Land, which calls the callback before it switches the object off. If either camera is missing,
 * Land runs at once, so the callback still arrives.
 */
#include "game/presentation/cameras/IntroCameraPlayer.h"

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/presentation/MatchPlayLink.h"

void IntroCameraPlayer::Awake() { instance = this; }

void IntroCameraPlayer::OnDestroy() {
  // A later copy's Awake may have taken the slot; only the current holder clears it.
  if (instance == this) instance = nullptr;
}

void IntroCameraPlayer::Start() {
  if (!myCamera) myCamera = GetComponent<engine::Camera>();
  if (engine::Camera* own = myCamera.Get()) own->SetEnabled(false);
  if (!mainCamera) {
    engine::Camera* main = engine::Camera::main();
    // The intro camera is refused as its own destination; mainCamera then stays unset and Fly
    // skips the flight.
    if (main != myCamera.Get()) mainCamera = main;
  }
}

void IntroCameraPlayer::Play(Action callback) {
  if (!instance) return;
  instance->Fly(std::move(callback));
}

void IntroCameraPlayer::Fly(Action callback) {
  engine::Camera* own = myCamera.Get();
  engine::Camera* main = mainCamera.Get();
  if (!own || !main) {
    engine::Console::Warning("[IntroCameraPlayer] no intro or main camera; the intro flight is skipped");
    Land(std::move(callback));
    return;
  }
  Object().SetActive(true);
  own->SetEnabled(true);
  engine::Transform& from = own->transform();
  const engine::Transform& to = main->transform();
  // Local moves: the intro camera stands at the scene root, so local is world.
  move_ = engine::Tween::LocalMove(&from, to.position(), introTime).SetEase(ease).SetDelay(freezeTime).SetTarget(this);
  turn_ = engine::Tween::Rotate(&from, engine::ToEulerDegrees(to.rotation()), introTime)
              .SetEase(ease)
              .SetDelay(freezeTime)
              .SetTarget(this);
  // The move alone carries the callback. Both tweens share delay and duration, so they end
  // together, by default after 0.5 + 1.5 = 2 seconds.
  move_.OnComplete([this, callback] { Land(callback); });
}

void IntroCameraPlayer::Land(Action callback) {
  if (callback) callback();
  Object().SetActive(false);
  engine::Console::Log("Finished intro camera");
  MatchPlayLink::MarkFirstLoad();
}
