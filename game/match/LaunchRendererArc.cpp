/*
 * Predicts where a shot will fly, draws it as a line and colours the line by how good the landing
 * is. UpdateTrajectory steps the flight, resamples it to a fixed number of points and moves the
 * target marker to the last one. ShowLine then picks the colour from the stored blocked flag, the
 * landing zone and the net check along those points, so the trajectory has to be updated first.
 * The line lasts only while ShowLine is called every frame; LateUpdate hides it otherwise.
 */
#include "game/match/LaunchRendererArc.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "game/match/BallBehaviour.h"
#include "game/match/TargetBehaviour.h"

namespace {
constexpr size_t kMaxHitsPerRay = 2;
// A body with no sphere of its own is swept as a small one.
constexpr float kSmallestSweep = 0.02f;

// The largest axis of the scale decides, since a sphere stays round under uneven scaling: a radius
// of 0.5 scaled by (0.2, 0.2, 0.3) sweeps as 0.15. The absolute value keeps a mirrored scale from
// giving a negative radius.
float SweepRadius(const engine::RigidBody& body) {
  const auto* sphere = body.Object().GetComponent<engine::SphereCollider>();
  if (!sphere) return kSmallestSweep;
  const engine::Vector3 s = glm::abs(body.transform().lossyScale());
  return std::max(kSmallestSweep, sphere->radius() * std::max({s.x, s.y, s.z}));
}

// The layers the body's own layer meets: the ones its flight can end on.
uint32_t SolidLayersFor(const engine::RigidBody& body) {
  const int own = body.Object().layer();
  uint32_t mask = 0;
  for (int l = 0; l < engine::kLayerCount; ++l)
    if (!engine::Physics::GetIgnoreLayerCollision(own, l)) mask |= engine::LayerBit(l);
  // One bit per layer the body can collide with, so the sweep passes through whatever the body
  // itself would pass through.
  return mask;
}
}  // namespace

void LaunchRendererArc::Awake() {
  if (!Instance) Instance = this;
}

void LaunchRendererArc::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Samples the ideal parabola, with no drag and no obstacles; StepFlight is the one that accounts
// for both. Unusable input gives a warning and an empty list.
std::vector<engine::Vector3> LaunchRendererArc::SampleFlight(engine::Vector3 force, float mass, float fixedStep,
                                                            float gravity, engine::Vector3 start, int count) {
  std::vector<engine::Vector3> points;
  if (!engine::IsFinite(force) || !engine::IsFinite(start) || !(mass > 0) || !(fixedStep > 0) || !(gravity != 0) || count <= 0) {
    engine::Console::Warning(fmt::format("Arc not sampled: force ({}, {}, {}), mass {}, step {}, gravity {}, {} points",
                                         force.x, force.y, force.z, mass, fixedStep, gravity, count));
    return points;
  }
  // The force acts for one step, so force 500 on mass 1 with a step of 0.02 gives a speed of 10.
  const engine::Vector3 u = force / mass * fixedStep;
  const float flightTime = 2.0f * u.y / std::abs(gravity);
  points.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Dividing by `count` leaves out the moment of landing: with 10 points the last one lies at
    // 0.9 of the flight time.
    const float t = flightTime * static_cast<float>(i) / static_cast<float>(count);
    points.emplace_back(start.x + u.x * t, start.y + u.y * t + gravity * t * t / 2.0f, start.z + u.z * t);
  }
  return points;
}

// The physics pushes a force over one step, then each step damps the velocity by the drag, adds
// gravity's share and moves by the new velocity; the sweep between two steps finds the contact
// the physics would report, at the centre's position when the spheres touch.
LaunchRendererArc::Flight LaunchRendererArc::StepFlight(engine::Vector3 force, const engine::RigidBody& body,
                                                        engine::Vector3 start) {
  Flight flight;
  const float dt = engine::Time::fixedDeltaTime();
  const float mass = body.mass();
  if (!engine::IsFinite(force) || !engine::IsFinite(start) || !(mass > 0) || !(dt > 0)) {
    engine::Console::Warning(fmt::format("Arc not stepped: force ({}, {}, {}), mass {}, step {}", force.x, force.y, force.z,
                                         mass, dt));
    return flight;
  }
  const engine::Vector3 g = body.useGravity() ? engine::Physics::gravity() : engine::Vector3(0);
  // The share of velocity that survives one step: a drag of 1 with a step of 0.02 keeps 1 / 1.02,
  // about 0.98.
  const float keep = 1.0f / (1.0f + body.drag() * dt);
  const float radius = SweepRadius(body);
  const uint32_t solid = SolidLayersFor(body);
  const int steps = static_cast<int>(kLongestFlight / dt);
  // The flight is stepped as it is swept, in one query (nothing moves meanwhile), and no further
  // than where it meets something.
  std::vector<engine::SweepLeg> legs;
  legs.reserve(static_cast<size_t>(steps));
  engine::Vector3 p = start, v(0);
  engine::Vector3 push = force / mass * dt;
  // Called by the sweep for one leg at a time. Each leg is also recorded, because the path is
  // rebuilt from them afterwards, and returning false ends the flight at the step limit.
  auto next = [&](engine::SweepLeg& leg) {
    if (static_cast<int>(legs.size()) >= steps) return false;
    v = v * keep + g * dt + push;
    // The push belongs to the first step alone; left in place, it would accelerate the body on
    // every step.
    push = engine::Vector3(0);
    const engine::Vector3 move = v * dt;
    leg = {p, move, glm::length(move)};
    legs.push_back(leg);
    p += move;
    return true;
  };
  engine::RaycastHit hit;
  // `met` is the number of legs flown freely, and so also the index of the leg that hit something.
  // It equals `steps` when nothing was met.
  const size_t met = engine::Physics::SphereCastPath(next, radius, hit, solid, engine::QueryTriggerInteraction::Ignore, &body);
  // Room for the start, the end of each free leg and the point of contact.
  flight.path.reserve(met + 2);
  flight.path.push_back(start);
  for (size_t i = 0; i < met; ++i) flight.path.push_back(legs[i].origin + legs[i].direction);
  // A flight that ran out of time has met nothing, so it counts as neither landed nor blocked.
  if (met == static_cast<size_t>(steps)) return flight;
  const engine::SweepLeg& leg = legs[met];
  // The leg's direction is the whole move, not a unit vector, so it is divided by its length
  // first. A hit at 0.1 on a leg of 0.4 puts the contact a quarter of the way along.
  flight.path.push_back(leg.origin + leg.direction / leg.maxDistance * hit.distance);
  // Touching the court first is a landing; anything else met first, such as the net, blocks the
  // shot.
  flight.landed = hit.object && hit.object->CompareTag(BallBehaviour::kCourtTag);
  flight.blocked = !flight.landed;
  return flight;
}

// Spreads `count` points evenly over the path's indices, not over its length, and keeps both ends.
// Five path points resampled to three are read at 0, 2 and 4. A single point, asked for or given,
// repeats the path's end.
std::vector<engine::Vector3> LaunchRendererArc::Resample(const std::vector<engine::Vector3>& path, int count) {
  std::vector<engine::Vector3> out;
  if (path.empty() || count <= 0) return out;
  if (count == 1 || path.size() == 1) return std::vector<engine::Vector3>(static_cast<size_t>(count), path.back());
  out.reserve(static_cast<size_t>(count));
  const float last = static_cast<float>(path.size() - 1);
  for (int i = 0; i < count; ++i) {
    const float at = last * static_cast<float>(i) / static_cast<float>(count - 1);
    // The cap keeps k + 1 inside the path. At the last sample of a five-point path, k is 3 and the
    // blend is 1, which yields exactly point 4.
    const size_t k = std::min(static_cast<size_t>(at), path.size() - 2);
    out.push_back(glm::mix(path[k], path[k + 1], at - static_cast<float>(k)));
  }
  return out;
}

void LaunchRendererArc::UpdateTrajectory(engine::Vector3 forceVector, const engine::RigidBody& rigidbody,
                                         engine::Vector3 startingPoint) {
  Flight flight = StepFlight(forceVector, rigidbody, startingPoint);
  if (flight.path.empty()) return;  // the last good arc stays
  _linePoints = Resample(flight.path, _lineSegmentCount);
  blocked_ = flight.blocked;
  UpdateLineVisual();
}

void LaunchRendererArc::UpdateLineVisual() {
  if (lineVisual) lineVisual->SetPositions(_linePoints);
  if (_linePoints.empty()) return;
  const engine::Vector3 last = _linePoints.back();
  // The marker lies flat just above the ground whatever the height of the arc's last point, which
  // is the ball's centre at contact.
  targetPosition = engine::Vector3(last.x, 0.05f, last.z);
  if (target) {
    target->ChangeCourtPosition(targetPosition);
    target->SetTargetNewPosition(targetPosition);
  }
  // Trims the drawn line only, after the marker has used the full arc: 30 points with a modifier
  // of 5 show 25. A modifier larger than the arc shows none.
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

void LaunchRendererArc::LateUpdate() {
  // Runs after the frame's updates, so a line that nobody composed in this frame disappears
  // without anyone having to hide it.
  if (LineShown() && composedFrame_ != engine::Time::frameCount()) HideLine();
}

void LaunchRendererArc::ShowLine(const engine::Transform& _targetTransform) {
  Show();
  composedFrame_ = engine::Time::frameCount();
  // A blocked flight is bad wherever the target stands, so the landing zone is not consulted.
  if (blocked_) {
    SetToBadColors();
    return;
  }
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
    // A segment of no length has no direction to cast a ray along.
    if (!(glm::length(dir) > 0)) continue;
    auto hits = engine::Physics::RaycastAll(_linePoints[i], dir, _maxDistance, _layerMask,
                                            engine::QueryTriggerInteraction::Ignore);
    if (hits.empty()) {
      SetToGoodColors();
      continue;
    }
    if (hits.size() > kMaxHitsPerRay) hits.resize(kMaxHitsPerRay);
    // The flight itself clears the net (it was stepped against it): a pass through the zone
    // above it is a close call, not a fault.
    for (const auto& hit : hits)
      if (hit.object && hit.object->CompareTag(NET_TAG)) {
        SetToMediumColors();
        // Leaving here matters: a later segment with a clear ray would turn the line back to the
        // good colours.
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

// Unlike Hide, this also empties the renderer's points, so enabling it again shows nothing until
// the next trajectory update.
void LaunchRendererArc::HideLine() {
  if (!lineVisual) return;
  lineVisual->SetEnabled(false);
  lineVisual->SetPositionCount(0);
}
