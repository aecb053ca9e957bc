#pragma once
// A stand-alone drag-to-shoot toy for a rigid body: press on the body's collider, drag, release,
// and the body is pushed by the drag (its vertical part pushes both up and forward). Escape puts
// it back on its spot for another go. It shares nothing with the match input.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class RigidBody;
}

class DragAndShoot : public engine::Component {
 public:
  static constexpr engine::Vector3 kRestPosition{0, 0.15f, -7.75f};

  float forceMultiplier = 2;
  engine::Vector3 mousePressDownPos{0, 0, 0};
  engine::Vector3 mouseReleasePos{0, 0, 0};
  bool isShoot = false;

  void Awake() override;
  void Update() override;

  void OnPointerDown(engine::Vector2 screen);
  void OnPointerUp(engine::Vector2 screen);
  void ResetShot();
  // The force a drag from `press` to `release` (pixels) gives.
  engine::Vector3 ForceFor(engine::Vector2 press, engine::Vector2 release) const;

 private:
  bool HitsMe(engine::Vector2 screen) const;
  engine::Ref<engine::RigidBody> rb_;
  bool pressed_ = false;
};
