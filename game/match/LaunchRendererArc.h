#pragma once
// The arc of the user's shot: steps the flight that a force pushed into the ball for one physics
// step gives, as the physics will step it (gravity, the body's drag, and whatever it meets on the
// way, the net above all), draws it as a line, places the user's landing marker where it comes
// down, and colours the line good, doubtful or bad: green lands in, red meets the net or lands
// out, yellow lands near a line or skims the net zone (colliders tagged "Badzone"). The line
// shows only while a drag composes the shot: a frame that does not compose it hides it.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
class RigidBody;
class Transform;
}  // namespace engine
class TargetBehaviour;

enum class LandingZone { Good, Doubtful, Bad };

class LaunchRendererArc : public engine::Component {
 public:
  static inline LaunchRendererArc* Instance = nullptr;
  static constexpr const char* NET_TAG = "Badzone";
  // The longest flight stepped (seconds): a shot still in the air by then is lost anyway.
  static constexpr float kLongestFlight = 8;

  engine::Ref<engine::LineRenderer> lineVisual;
  int _lineSegmentCount = 20;
  std::vector<engine::Vector3> _linePoints;
  engine::Vector3 targetPosition{0, 0, 0};
  engine::Ref<TargetBehaviour> target;
  int lineModifier = 0;
  uint32_t _layerMask = 0;
  float _maxDistance = 1;
  engine::Color goodColor{0.3f, 1.0f, 0.4f, 0.9f};
  engine::Color lateColor{1.0f, 0.3f, 0.25f, 0.9f};
  engine::Color _initialAlertColor{1.0f, 0.8f, 0.2f, 0.9f};
  engine::Color endGoodColor{0.3f, 1.0f, 0.4f, 0.1f};
  engine::Color endlateColor{1.0f, 0.3f, 0.25f, 0.1f};
  engine::Color _endAlertColor{1.0f, 0.8f, 0.2f, 0.1f};

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  void UpdateTrajectory(engine::Vector3 forceVector, const engine::RigidBody& rigidbody, engine::Vector3 startingPoint);
  void UpdateLineVisual();
  void ShowLine(const engine::Transform& _targetTransform);
  void RaycheckTrajectory();
  static bool IsOnLaunchableArea(const engine::Transform& t);
  // The zone a landing point (x, z) falls in.
  static LandingZone ClassifyLanding(float x, float z);
  void SetToGoodColors();
  void SetToMediumColors();
  void SetToBadColors();
  void Show();
  void Hide();
  void HideLine();
  bool LineShown() const;

  // The points a force gives when pushed into a body of `mass` for one step of `fixedStep`,
  // under vertical gravity `gravity`: `count` samples up to (not including) the return to the
  // start height. Empty when the inputs cannot give a flight (a non-finite force, no mass).
  static std::vector<engine::Vector3> SampleFlight(engine::Vector3 force, float mass, float fixedStep, float gravity,
                                                   engine::Vector3 start, int count);

  // The flight of `body` from `start` pushed by `force` for one physics step, stepped as the
  // physics steps it until the ball's sphere meets a solid collider it collides with (its own
  // colliders aside). `path` holds the centre after each step, from `start` to where it touches.
  struct Flight {
    std::vector<engine::Vector3> path;
    bool landed = false;   // it came down on the court ("Court")
    bool blocked = false;  // it met something else first: the net, a post, the stands
  };
  static Flight StepFlight(engine::Vector3 force, const engine::RigidBody& body, engine::Vector3 start);
  // `count` points spread evenly in time over a path, its first and its last among them.
  static std::vector<engine::Vector3> Resample(const std::vector<engine::Vector3>& path, int count);
  bool LastFlightBlocked() const { return blocked_; }

 private:
  void SetColors(engine::Color start, engine::Color end);
  bool blocked_ = false;
  long long composedFrame_ = -1;
};
