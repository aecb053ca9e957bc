#pragma once
// The tutorial's demonstration arc: the flight of one fixed example kick drawn from the match
// ball, with the tutorial's target hint at its end, turning to its blocked colours when the arc
// would cross the net. It works like the shot preview but is driven by the serve lesson.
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

class LaunchRendererTutorial : public engine::Component {
 public:
  static inline LaunchRendererTutorial* Instance = nullptr;
  static constexpr const char* NET_TAG = "Badzone";
  // The example kick, per kilogram of ball: from the user's serve spot it clears the net and
  // comes down in the middle of the opponent's half.
  static constexpr engine::Vector3 kExampleForce{-11.8f, 500.0f, 367.3f};

  engine::Ref<engine::LineRenderer> lineVisual;
  int _lineSegmentCount = 20;
  std::vector<engine::Vector3> _linePoints;
  // The points kept by HideLine (the last arc drawn).
  std::vector<engine::Vector3> lineReferencePoints;
  engine::Vector3 targetPosition{0, 0, 0};
  engine::Ref<TargetBehaviour> target;  // a court target moved to the arc's end, when set
  int lineModifier = 0;
  engine::Ref<engine::SceneObject> targetTutorial;
  uint32_t _layerMask = 0;
  float _maxDistance = 1;
  engine::Color goodColor{1.0f, 0.86f, 0.3f, 0.95f}, endGoodColor{1.0f, 0.86f, 0.3f, 0.25f};
  engine::Color lateColor{1.0f, 0.3f, 0.25f, 0.9f}, endlateColor{1.0f, 0.3f, 0.25f, 0.1f};

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void TutorialTrajectory();
  void UpdateTrajectory(engine::Vector3 forceVector, const engine::RigidBody& body, engine::Vector3 startingPoint);
  void ShowLine(const engine::Transform& target);
  void RaycheckTrajectory();
  static bool IsOnLaunchableArea(engine::Vector3 p);
  void SetToGoodColors();
  void SetToBadColors();
  void Show();
  void Hide();
  void LineStatus(bool drawn);
  bool LineShown() const;
  void HideLine();
  engine::Vector3 GetFromList(int pos) const;
  void SetLineSegmentCount(int count) { lineModifier = count; }
  // The number of points drawn.
  int DrawnPoints() const;
};
