/*
 * Turns one press-drag-release on the body into a single push. Update reads the first touch, or
 * the mouse when there is none, and passes a press on to OnPointerDown only if a ray through it
 * meets this body. OnPointerUp then applies the force from ForceFor and sets isShoot, which blocks
 * further pushes until ResetShot.
 */
#include "game/match/DragAndShoot.h"

#include "engine/core/Console.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"

void DragAndShoot::Awake() { rb_ = GetComponent<engine::RigidBody>(); }

bool DragAndShoot::HitsMe(engine::Vector2 screen) const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  engine::Ray ray = cam->ScreenPointToRay(screen);
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray.origin, ray.direction, INFINITY, hit)) return false;
  // The collider may sit on another object, such as a child, so a hit also counts when its rigid
  // body belongs to this object.
  return hit.object == &Object() || (hit.body && &hit.body->Object() == &Object());
}

void DragAndShoot::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ResetShot();
  const bool touch = engine::Input::touchCount() > 0;
  const engine::Vector2 point = touch ? engine::Input::GetTouch(0).position : engine::Input::mousePosition();
  const bool down = touch ? engine::Input::GetTouch(0).phase == engine::TouchPhase::Began : engine::Input::GetMouseButtonDown(0);
  const bool up = touch ? engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended : engine::Input::GetMouseButtonUp(0);
  if (down && HitsMe(point)) OnPointerDown(point);
  // A release may happen anywhere on screen, but counts only if its press began on the body.
  if (up && pressed_) OnPointerUp(point);
}

void DragAndShoot::OnPointerDown(engine::Vector2 screen) {
  pressed_ = true;
  mousePressDownPos = engine::Vector3(screen, 0);
  engine::Console::Log("Mouse Down");
}

engine::Vector3 DragAndShoot::ForceFor(engine::Vector2 press, engine::Vector2 release) const {
  const engine::Vector2 force = release - press;
  // With the default multiplier 2, a drag of (30, 100) pixels gives the force (60, 200, 200).
  return forceMultiplier * engine::Vector3(force.x, force.y, force.y);
}

void DragAndShoot::OnPointerUp(engine::Vector2 screen) {
  pressed_ = false;
  mouseReleasePos = engine::Vector3(screen, 0);
  if (isShoot || !rb_) return;
  rb_->AddForce(ForceFor(engine::Vector2(mousePressDownPos), screen));
  isShoot = true;
}

void DragAndShoot::ResetShot() {
  if (rb_) {
    // Both velocities are cleared, or the body would drift or spin away from its rest position.
    rb_->SetVelocity(engine::Vector3(0));
    rb_->SetAngularVelocity(engine::Vector3(0));
  }
  transform().SetPosition(kRestPosition);
  isShoot = false;
}
