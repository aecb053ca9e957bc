#pragma once
// The match ball's flight computations: the launch velocity of a shot aimed at a point in
// normalised court coordinates, the variant that sends it into the net, the reaction time the
// receivers get, and when and where the falling ball reaches a height. Gravity is the vertical
// component (negative is down). No computation changes any state.
//
// A shot velocity is always finite with a positive flight time: where the arc cannot be solved
// (the net as far as the target or farther, a negative root), a warning names the inputs and the
// ball is sent on a one-second lob to the same point instead.
#include "engine/core/Math.h"
#include "game/match/ballistics/BallFlight.h"

class ShotBallistics {
 public:
  // The ball's contact radius in flight times is its y scale over this.
  static constexpr float kContactRadiusDivisor = 3.708f;
  // Extra height above the net top that a shot must clear.
  static constexpr float kClearanceMargin = 0.25f;

  // World point of a normalised target (x across from the left side line, y along from the
  // user's baseline), unclamped, at height 0. With `relative` the lateral aim is added to fromX.
  static engine::Vector3 CourtPoint(const engine::Rect& court, engine::Vector2 target, float fromX, bool relative);
  static bool IsNetShot(engine::Vector2 target) { return target.y >= 0.4f && target.y <= 0.6f; }

  // Launch velocity that clears the net and lands on the target; zero after a user's shot,
  // whose flight comes from the swipe's force instead.
  static engine::Vector3 CalculateBallVelocity(const BallFlight& ball, engine::Vector3 from, engine::Vector2 target,
                                               float gravity, const engine::Rect& court, bool relative);
  // Launch velocity into the net, just beyond its plane as seen from the ball.
  static engine::Vector3 CalculateBallVelocityHittingNet(const BallFlight& ball, engine::Vector3 from,
                                                         engine::Vector2 target, float gravity,
                                                         const engine::Rect& court, bool relative);

  // Flight time the receivers react to, within the ball's bounds; after a user's shot the
  // serve gets the lower bound and a shot the user may not make keeps `currentTime`.
  static float CalculatePredictionTime(const BallFlight& ball, float currentTime, float verticalVelocity, float gravity);

  // Seconds until the ball, on its way down, has its contact point at `height`; not a number
  // when it never gets there (callers act only on results above 0).
  static float GetTimeRemaningToHeight(const BallFlight& ball, float height, float gravity);
  static float TimeRemaningInAir(const BallFlight& ball, float gravity) { return GetTimeRemaningToHeight(ball, 0, gravity); }
  // Straight-line extrapolation along the current velocity to that moment; the ball's own
  // position when it never gets there, so nobody is sent to a point that is not a number.
  static engine::Vector3 GetBallPositionInHeight(const BallFlight& ball, float height, float gravity);
  static engine::Vector3 DistanceToTarget(const BallFlight& ball) { return ball.targetPosition - ball.position; }

  // Time for a ball launched upwards with `verticalSpeed` to fall by `drop` below its start.
  static float FallTime(float verticalSpeed, float drop, float gravity);
  // The one-second lob: its centre is at height 0 over `land` exactly one second after launch.
  static engine::Vector3 OneSecondLob(engine::Vector3 from, engine::Vector3 land, float gravity);

 private:
  // Angle of the arc that, launched and landing at one height `span` apart, is `height` above
  // that level at `distance` from the launch.
  static float ArcAngle(float span, float distance, float height);
  static float VerticalSpeed(float span, float angle, float gravity);
  static engine::Vector3 SoundOrLob(engine::Vector3 velocity, float flightTime, engine::Vector3 from,
                                    engine::Vector3 land, engine::Vector2 target, float gravity,
                                    const BallFlight& ball, const char* shot);
};
