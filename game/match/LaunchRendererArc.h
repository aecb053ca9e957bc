#pragma once
// The arc of the user's shot: samples the flight that a force pushed into the ball for one
// physics step would give, draws it as a line, places the user's landing marker where it comes
// down, and colours the line good, doubtful or bad by the landing zone and by whether it passes
// through the net zone (colliders tagged "Badzone").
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
  // The landing marker sits this much beyond the last sample, which is one sample short of the ground.
  static constexpr float kTargetDepthOffset = 0.591185f;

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
  bool WantsUpdate() const override { return false; }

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

 private:
  void SetColors(engine::Color start, engine::Color end);
};
