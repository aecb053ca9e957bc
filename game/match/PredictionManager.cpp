/*
 * Aims and launches a body along a ballistic path. Each frame Update turns the pointer's hit point
 * into a launch velocity with CalculateVelocity, hands that velocity to Visualize for the line,
 * and on a press gives it to Launch. PointAt uses the same gravity formula as CalculateVelocity,
 * so the drawn curve and the solved velocity agree.
 */
#include "game/match/PredictionManager.h"

#include <cmath>

#include "engine/core/Console.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

// The flat speed is distance over time, while the vertical part adds what gravity takes away. From
// (0, 1, 0) to (3, 1, 4) in 1 s with gravity -10, the result is (3, 5, 4), and PointAt at 1 s
// returns to height 1. Gravity's sign is ignored.
engine::Vector3 PredictionManager::CalculateVelocity(engine::Vector3 origin, engine::Vector3 target, float time,
                                                     float gravity) {
  engine::Vector3 flat = target - origin;
  flat.y = 0;
  const float distance = glm::length(flat);
  // A target straight above or below has no flat direction, and dividing by its zero length would
  // give NaN.
  engine::Vector3 v = distance > 0 ? flat / distance * (distance / time) : engine::Vector3(0);
  v.y = (target.y - origin.y) / time + std::abs(gravity) * time / 2.0f;
  return v;
}

engine::Vector3 PredictionManager::PointAt(engine::Vector3 origin, engine::Vector3 velocity, float time, float gravity) {
  engine::Vector3 p = origin + velocity * time;
  p.y -= std::abs(gravity) * time * time / 2.0f;
  return p;
}

void PredictionManager::Update() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam || !shootPoint) return;
  // Written as a negation so that NaN is refused as well as zero and negatives; the time is a
  // divisor further on. The warning comes once, not every frame.
  if (!(flightTime > 0)) {
    if (!warnedTime_) engine::Console::Warning("PredictionManager on " + name() + ": flightTime must be above 0");
    warnedTime_ = true;
    return;
  }
  engine::Ray ray = cam->ScreenPointToRay(engine::Input::mousePosition());
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray.origin, ray.direction, kMaxAimDistance, hit, layer)) {
    if (cursor) cursor->SetActive(false);
    return;
  }
  if (cursor) {
    cursor->SetActive(true);
    cursor->transform().SetPosition(hit.point + engine::Vector3(0, 0.1f, 0));
  }
  const engine::Vector3 origin = shootPoint->transform().position();
  const float g = engine::Physics::gravity().y;
  engine::Vector3 v = CalculateVelocity(origin, hit.point, flightTime, g);
  Visualize(v, origin, cursor ? cursor->transform().position() : hit.point);
  transform().SetRotation(engine::LookRotation(v));
  if (engine::Input::GetMouseButtonDown(0)) Launch(origin, v);
}

void PredictionManager::Visualize(engine::Vector3 velocity, engine::Vector3 origin, engine::Vector3 end) {
  if (!lineVisual || lineSegment <= 0) return;
  const float g = engine::Physics::gravity().y;
  std::vector<engine::Vector3> points;
  points.reserve(static_cast<size_t>(lineSegment) + 1);
  for (int i = 0; i < lineSegment; ++i)
    points.push_back(PointAt(origin, velocity, static_cast<float>(i) / lineSegment * flightTime, g));
  // The loop stops one step short of the full time, and the given end closes the line. Ten
  // segments therefore make eleven points, the last at the raised cursor when there is one.
  points.push_back(end);
  lineVisual->SetPositions(points);
}

void PredictionManager::Launch(engine::Vector3 origin, engine::Vector3 velocity) {
  engine::SceneObject* shot = engine::Resources::Instantiate(projectile);
  if (!shot) return;  // Resources has said which template is missing
  shot->transform().SetPosition(origin);
  if (auto* body = shot->GetComponent<engine::RigidBody>())
    body->SetVelocity(velocity);
  else
    engine::Console::Warning("PredictionManager: template \"" + projectile + "\" has no rigid body to launch");
}
