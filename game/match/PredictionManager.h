#pragma once
// A stand-alone aim-and-launch tool: every frame it casts a ray from the main camera through the
// pointer, puts the cursor where it meets the aim layers, draws the flight that reaches that point
// in `flightTime`, and on a press launches a body from its template along that flight.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
}

class PredictionManager : public engine::Component {
 public:
  static constexpr float kMaxAimDistance = 100;

  std::string projectile;  // template path of a body with a rigid body
  engine::Ref<engine::SceneObject> cursor;
  engine::Ref<engine::SceneObject> shootPoint;
  uint32_t layer = 0;
  engine::Ref<engine::LineRenderer> lineVisual;
  int lineSegment = 10;
  float flightTime = 1;

  void Update() override;

  // Velocity that carries a body from `origin` to `target` in `time` under vertical gravity `gravity`.
  static engine::Vector3 CalculateVelocity(engine::Vector3 origin, engine::Vector3 target, float time, float gravity);
  // Point `i` of the drawn flight: the position at i / lineSegment of the flight time.
  static engine::Vector3 PointAt(engine::Vector3 origin, engine::Vector3 velocity, float time, float gravity);

 private:
  void Visualize(engine::Vector3 velocity, engine::Vector3 origin, engine::Vector3 end);
  void Launch(engine::Vector3 origin, engine::Vector3 velocity);
  bool warnedTime_ = false;
};
