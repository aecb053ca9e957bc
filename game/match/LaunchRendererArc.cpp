#include "game/match/LaunchRendererArc.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "game/match/TargetBehaviour.h"

namespace {
bool Finite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
constexpr size_t kMaxHitsPerRay = 2;
}  // namespace

void LaunchRendererArc::Awake() {
  if (!Instance) Instance = this;
}

void LaunchRendererArc::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::vector<engine::Vector3> LaunchRendererArc::SampleFlight(engine::Vector3 force, float mass, float fixedStep,
                                                            float gravity, engine::Vector3 start, int count) {
  std::vector<engine::Vector3> points;
  if (!Finite(force) || !Finite(start) || !(mass > 0) || !(fixedStep > 0) || !(gravity != 0) || count <= 0) {
    engine::Console::Warning(fmt::format("Arc not sampled: force ({}, {}, {}), mass {}, step {}, gravity {}, {} points",
                                         force.x, force.y, force.z, mass, fixedStep, gravity, count));
    return points;
  }
  const engine::Vector3 u = force / mass * fixedStep;
  const float flightTime = 2.0f * u.y / std::abs(gravity);
  points.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float t = flightTime * static_cast<float>(i) / static_cast<float>(count);
    points.emplace_back(start.x + u.x * t, start.y + u.y * t + gravity * t * t / 2.0f, start.z + u.z * t);
  }
  return points;
}

void LaunchRendererArc::UpdateTrajectory(engine::Vector3 forceVector, const engine::RigidBody& rigidbody,
                                         engine::Vector3 startingPoint) {
  auto points = SampleFlight(forceVector, rigidbody.mass(), engine::Time::fixedDeltaTime(), engine::Physics::gravity().y,
                             startingPoint, _lineSegmentCount);
  if (points.empty()) return;  // the last good arc stays
  _linePoints = std::move(points);
  UpdateLineVisual();
}

void LaunchRendererArc::UpdateLineVisual() {
  if (lineVisual) lineVisual->SetPositions(_linePoints);
  if (_linePoints.empty()) return;
  const engine::Vector3 last = _linePoints.back();
  targetPosition = engine::Vector3(last.x, 0.05f, last.z + kTargetDepthOffset);
  if (target) {
    target->ChangeCourtPosition(targetPosition);
    target->SetTargetNewPosition(targetPosition);
  }
  if (lineVisual) lineVisual->SetPositionCount(std::max(0, static_cast<int>(_linePoints.size()) - lineModifier));
}

bool LaunchRendererArc::IsOnLaunchableArea(const engine::Transform& t) {
  return ClassifyLanding(t.position().x, t.position().z) == LandingZone::Good;
}

LandingZone LaunchRendererArc::ClassifyLanding(float x, float z) {
  if (x >= -4 && x <= 4 && z >= 0 && z <= 7.4f) return LandingZone::Good;
  if (z >= 9 || x < -5 || x > 5) return LandingZone::Bad;
  if ((z >= 7.4f && z <= 9) || (x > -5 && x < -4) || (x > 4 && x < 5)) return LandingZone::Doubtful;
  // Short of the net (the user's own half) or on a zone edge: nothing good about it.
  return LandingZone::Bad;
}

void LaunchRendererArc::ShowLine(const engine::Transform& _targetTransform) {
  Show();
  engine::Vector3 p = _targetTransform.position();
  switch (ClassifyLanding(p.x, p.z)) {
    case LandingZone::Good: RaycheckTrajectory(); break;
    case LandingZone::Doubtful: SetToMediumColors(); break;
    case LandingZone::Bad: SetToBadColors(); break;
  }
}

void LaunchRendererArc::RaycheckTrajectory() {
  for (size_t i = 0; i + 1 < _linePoints.size(); ++i) {
    engine::Vector3 dir = _linePoints[i + 1] - _linePoints[i];
    if (!(glm::length(dir) > 0)) continue;
    auto hits = engine::Physics::RaycastAll(_linePoints[i], dir, _maxDistance, _layerMask,
                                            engine::QueryTriggerInteraction::Ignore);
    if (hits.empty()) {
      SetToGoodColors();
      continue;
    }
    if (hits.size() > kMaxHitsPerRay) hits.resize(kMaxHitsPerRay);
    for (const auto& hit : hits)
      if (hit.object && hit.object->CompareTag(NET_TAG)) {
        SetToBadColors();
        return;
      }
  }
}

void LaunchRendererArc::SetColors(engine::Color start, engine::Color end) {
  if (!lineVisual) return;
  lineVisual->startColor = start;
  lineVisual->endColor = end;
}

void LaunchRendererArc::SetToGoodColors() { SetColors(goodColor, endGoodColor); }
void LaunchRendererArc::SetToMediumColors() { SetColors(_initialAlertColor, _endAlertColor); }
void LaunchRendererArc::SetToBadColors() { SetColors(lateColor, endlateColor); }

void LaunchRendererArc::Show() {
  if (lineVisual) lineVisual->SetEnabled(true);
}

void LaunchRendererArc::Hide() {
  if (lineVisual) lineVisual->SetEnabled(false);
}

bool LaunchRendererArc::LineShown() const { return lineVisual && lineVisual->enabled(); }

void LaunchRendererArc::HideLine() {
  if (!lineVisual) return;
  lineVisual->SetEnabled(false);
  lineVisual->SetPositionCount(0);
}
