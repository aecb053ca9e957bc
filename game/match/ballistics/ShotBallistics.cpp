#include "game/match/ballistics/ShotBallistics.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Console.h"

namespace {

// Lower bound first, like a designer's range: an inverted range gives its lower bound.
float ClampToRange(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

engine::Vector3 ShotBallistics::CourtPoint(const engine::Rect& court, engine::Vector2 target, float fromX, bool relative) {
  float x = court.xMin() + (court.xMax() - court.xMin()) * target.x;
  float z = court.yMin() + (court.yMax() - court.yMin()) * target.y;
  return {relative ? x + fromX : x, 0.0f, z};
}

float ShotBallistics::FallTime(float verticalSpeed, float drop, float gravity) {
  return (-verticalSpeed - std::sqrt(-2.0f * gravity * drop + verticalSpeed * verticalSpeed)) / gravity;
}

engine::Vector3 ShotBallistics::OneSecondLob(engine::Vector3 from, engine::Vector3 land, float gravity) {
  return {land.x - from.x, -gravity / 2.0f - from.y, land.z - from.z};
}

float ShotBallistics::ArcAngle(float span, float distance, float height) {
  return std::atan(span * height / (span * distance - distance * distance));
}

float ShotBallistics::VerticalSpeed(float span, float angle, float gravity) {
  float speed = std::sqrt(-span * gravity / std::sin(2.0f * angle));
  return speed * std::sin(angle);
}

engine::Vector3 ShotBallistics::SoundOrLob(engine::Vector3 velocity, float flightTime, engine::Vector3 from,
                                           engine::Vector3 land, engine::Vector2 target, float gravity,
                                           const BallFlight& ball, const char* shot) {
  if (engine::IsFinite(velocity) && std::isfinite(flightTime) && flightTime > 0) return velocity;
  engine::Vector3 lob = OneSecondLob(from, land, gravity);
  // The arc rule lifts the ball over the net on its way: for a ball struck on the target's own
  // half (the opponent's timed strike meeting a ball that fell short on the user's side) there
  // is no net in between, the rule's angle turns negative and its speed the root of a negative
  // number. The lob is the intended flight there, not a fault.
  const bool crossesNet = (from.z - ball.netPosition.z) * (land.z - ball.netPosition.z) < 0;
  if (!crossesNet && engine::IsFinite(lob)) {
    engine::Console::Log(fmt::format("{} from ({}, {}, {}) lands on its own half: no net to clear, a one-second lob",
                                     shot, from.x, from.y, from.z));
    return lob;
  }
  engine::Console::Warning(fmt::format(
      "{} has no arc (velocity ({}, {}, {}), flight time {}) from ({}, {}, {}) to target ({}, {}) with gravity {}, "
      "net at ({}, {}, {}) {} high, ball scale {}; flying a one-second lob instead",
      shot, velocity.x, velocity.y, velocity.z, flightTime, from.x, from.y, from.z, target.x, target.y, gravity,
      ball.netPosition.x, ball.netPosition.y, ball.netPosition.z, ball.netHeight, ball.scaleY));
  if (engine::IsFinite(lob)) return lob;
  engine::Console::Error("The one-second lob is not finite either; the ball is left still");
  return {0, 0, 0};
}

engine::Vector3 ShotBallistics::CalculateBallVelocity(const BallFlight& ball, engine::Vector3 from, engine::Vector2 target,
                                                      float gravity, const engine::Rect& court, bool relative) {
  if (ball.isPlayer) return {0, 0, 0};
  const engine::Vector3 land = CourtPoint(court, target, from.x, relative);
  const engine::Vector3 d = land - from;
  const float span = glm::length(d);
  const float netDistance = glm::length(ball.netPosition - from);
  const float clearance = ball.netHeight + ball.scaleY + kClearanceMargin;

  float vy, t;
  if (from.y >= clearance) {
    vy = -gravity / 2.0f - from.y;
    t = 1.0f;
  } else {
    const float reference = ball.specialActive ? from.y : from.y / 2.0f;
    const float angle = ArcAngle(span, netDistance, clearance - reference);
    vy = VerticalSpeed(span, angle, gravity);
    t = FallTime(vy, from.y - ball.scaleY / kContactRadiusDivisor, gravity);
  }
  // Only the height comes from the arc; the horizontal speed lands the ball on the target.
  return SoundOrLob({d.x / t, vy, d.z / t}, t, from, land, target, gravity, ball, "Shot");
}

engine::Vector3 ShotBallistics::CalculateBallVelocityHittingNet(const BallFlight& ball, engine::Vector3 from,
                                                                engine::Vector2 target, float gravity,
                                                                const engine::Rect& court, bool relative) {
  engine::Console::Warning("Ball hitting net");
  engine::Vector3 aim = CourtPoint(court, target, from.x, relative);
  const float side = ball.netPosition.z - from.z < 0 ? -1.0f : 1.0f;
  aim.z = ball.netPosition.z + 0.1f * side;
  const engine::Vector3 d(aim.x - from.x, 0.0f, aim.z - from.z);
  const float span = glm::length(d);
  // The same arc rule with an obstacle 0.8 high, 0.75 before the aim point.
  const float angle = ArcAngle(span, span - 0.75f, 0.8f);
  const float vy = VerticalSpeed(span, angle, gravity);
  const float t = FallTime(vy, from.y - from.y / kContactRadiusDivisor, gravity);
  return SoundOrLob({d.x / t, vy, d.z / t}, t, from, aim, target, gravity, ball, "Net shot");
}

float ShotBallistics::CalculatePredictionTime(const BallFlight& ball, float currentTime, float verticalVelocity,
                                              float gravity) {
  if (ball.isPlayer) {
    if (ball.isServing) return ball.minMaxPredictionTime.x;
    if (!ball.canShoot) return currentTime;
  }
  const float drop = ball.position.y - ball.scaleY / kContactRadiusDivisor;
  // The absolute value keeps the root real for a ball below its contact height.
  float t = (-verticalVelocity - std::sqrt(std::abs(-2.0f * gravity * drop + verticalVelocity * verticalVelocity))) /
            gravity;
  if (std::isnan(t)) {
    engine::Console::Warning(fmt::format("Prediction time is not a number (vertical velocity {}, gravity {}, height {}); "
                                         "using the shortest",
                                         verticalVelocity, gravity, ball.position.y));
    return ball.minMaxPredictionTime.x;
  }
  return ClampToRange(t, ball.minMaxPredictionTime.x, ball.minMaxPredictionTime.y);
}

float ShotBallistics::GetTimeRemaningToHeight(const BallFlight& ball, float height, float gravity) {
  const float vy = ball.velocity.y;
  const float c = ball.position.y - height - 0.25f * ball.scaleY;
  return (-vy - std::sqrt(vy * vy - 2.0f * gravity * c)) / gravity;
}

engine::Vector3 ShotBallistics::GetBallPositionInHeight(const BallFlight& ball, float height, float gravity) {
  float t = GetTimeRemaningToHeight(ball, height, gravity);
  if (!std::isfinite(t)) return ball.position;
  return ball.position + ball.velocity * t;
}
