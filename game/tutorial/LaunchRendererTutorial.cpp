/*
 * Samples a fixed kick's flight from the ball, draws it as a line and colours it by whether it
 * lands in the allowed area and misses the net. TutorialTrajectory drives this: UpdateTrajectory
 * stores the points and moves the targets, then ShowLine judges them. HideLine keeps a copy of the
 * arc for GetFromList before clearing the drawing.
 */
#include "game/tutorial/LaunchRendererTutorial.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "game/match/BallBehaviour.h"
#include "game/match/LaunchRendererArc.h"
#include "game/match/TargetBehaviour.h"

void LaunchRendererTutorial::Awake() {
  if (!Instance) Instance = this;
}

void LaunchRendererTutorial::OnDestroy() {
  // Only the registered instance clears the pointer, so destroying a duplicate leaves the first
  // one reachable.
  if (Instance == this) Instance = nullptr;
}

void LaunchRendererTutorial::TutorialTrajectory() {
  if (engine::SceneObject* t = targetTutorial.Get()) t->SetActive(true);
  BallBehaviour* ball = BallBehaviour::instance;
  if (!ball || !ball->rigidBody) return;
  // The example is given per kilogram of ball, so the arc is the same flight whatever the ball weighs.
  UpdateTrajectory(kExampleForce * ball->rigidBody->mass(), *ball->rigidBody, ball->transform().position());
  // This has to follow UpdateTrajectory, which has just moved the hint to the arc's end: ShowLine
  // tests the hint's position as the landing point.
  if (engine::SceneObject* t = targetTutorial.Get()) ShowLine(t->transform());
}

void LaunchRendererTutorial::UpdateTrajectory(engine::Vector3 force, const engine::RigidBody& body, engine::Vector3 start) {
  engine::Console::Log(fmt::format("({:.1f}, {:.1f}, {:.1f}) {}  ({:.2f}, {:.2f}, {:.2f})", force.x, force.y, force.z,
                                   body.Object().name(), start.x, start.y, start.z));
  auto points = LaunchRendererArc::SampleFlight(force, body.mass(), engine::Time::fixedDeltaTime(), engine::Physics::gravity().y,
                                                start, _lineSegmentCount);
  // With no samples, the previous arc and targets stay as they were.
  if (points.empty()) return;
  _linePoints = std::move(points);
  if (engine::LineRenderer* line = lineVisual.Get()) line->SetPositions(_linePoints);
  const engine::Vector3 last = _linePoints.back();
  // The last sample's own height is dropped, so the target lies at a fixed height wherever the
  // sampling stopped.
  targetPosition = engine::Vector3(last.x, 0.05f, last.z);
  if (TargetBehaviour* t = target.Get()) {
    t->ChangeCourtPosition(targetPosition);
    t->SetTargetNewPosition(targetPosition);
  }
  if (engine::SceneObject* t = targetTutorial.Get()) t->transform().SetPosition(engine::Vector3(last.x, 0.03f, last.z));
  // Trims the drawn tail only: 20 points with a lineModifier of 3 draw 17. The stored arc stays
  // whole for the net test and the target, and the clamp stops a large modifier from giving a
  // negative count.
  if (engine::LineRenderer* line = lineVisual.Get())
    line->SetPositionCount(std::max(0, static_cast<int>(_linePoints.size()) - lineModifier));
}

// The edges count as inside and height is ignored: z = 8.6 passes, z = 8.7 fails.
bool LaunchRendererTutorial::IsOnLaunchableArea(engine::Vector3 p) { return p.x >= -4.5f && p.x <= 4.5f && p.z >= 0 && p.z <= 8.6f; }

void LaunchRendererTutorial::ShowLine(const engine::Transform& t) {
  LineStatus(true);
  if (IsOnLaunchableArea(t.position()))
    RaycheckTrajectory();
  else
    SetToBadColors();
}

// Casts a ray from each sample towards the next. Rays run for _maxDistance, not the gap's length,
// so it must be at least the widest gap for the whole arc to be covered.
void LaunchRendererTutorial::RaycheckTrajectory() {
  for (size_t i = 0; i + 1 < _linePoints.size(); ++i) {
    const engine::Vector3 dir = _linePoints[i + 1] - _linePoints[i];
    // Repeated points have no direction, and normalising a zero vector would give NaN.
    if (!(glm::length(dir) > 0)) continue;
    auto hits = engine::Physics::RaycastAll(_linePoints[i], glm::normalize(dir), _maxDistance, _layerMask,
                                            engine::QueryTriggerInteraction::Ignore);
    if (hits.empty()) {
      SetToGoodColors();
      continue;
    }
    if (hits.size() > 2) hits.resize(2);
    for (const auto& hit : hits)
      if (hit.object && hit.object->CompareTag(NET_TAG)) {
        SetToBadColors();
        // Stopping here keeps the bad colours; a later clear segment would otherwise set the good
        // ones again.
        return;
      }
  }
}

void LaunchRendererTutorial::SetToGoodColors() {
  if (engine::LineRenderer* line = lineVisual.Get()) line->startColor = goodColor, line->endColor = endGoodColor;
}

void LaunchRendererTutorial::SetToBadColors() {
  if (engine::LineRenderer* line = lineVisual.Get()) line->startColor = lateColor, line->endColor = endlateColor;
}

void LaunchRendererTutorial::Show() {
  if (engine::LineRenderer* line = lineVisual.Get()) line->Object().SetActive(true);
}

void LaunchRendererTutorial::Hide() {
  if (engine::LineRenderer* line = lineVisual.Get()) line->Object().SetActive(false);
}

// Switches just the renderer, whereas Show and Hide switch the whole object it sits on.
void LaunchRendererTutorial::LineStatus(bool drawn) {
  if (engine::LineRenderer* line = lineVisual.Get()) line->SetEnabled(drawn);
}

bool LaunchRendererTutorial::LineShown() const { return lineVisual && lineVisual->enabled() && DrawnPoints() > 0; }

void LaunchRendererTutorial::HideLine() {
  lineReferencePoints = _linePoints;
  if (engine::LineRenderer* line = lineVisual.Get()) line->SetPositionCount(0);
  if (engine::SceneObject* t = targetTutorial.Get()) t->SetActive(false);
}

// Reads the arc saved by the last HideLine, not the one now drawn. A position outside the list
// gives the zero vector, which looks the same as a real point at the origin.
engine::Vector3 LaunchRendererTutorial::GetFromList(int pos) const {
  if (pos < 0 || pos >= static_cast<int>(lineReferencePoints.size())) return engine::Vector3(0);
  return lineReferencePoints[static_cast<size_t>(pos)];
}

int LaunchRendererTutorial::DrawnPoints() const { return lineVisual ? lineVisual->positionCount() : 0; }
