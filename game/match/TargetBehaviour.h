#pragma once
// A flat marker on the court with an inner disc and an outer ring. The ball makes two: the user's
// landing marker, which the arc places where the user's shot will land, and the reception marker
// ("EnemyTarget"), where the user's character meets the opponent's ball and from which the user's
// shots start. The reception marker's ring closes in while the opponent's ball approaches.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/match/MatchTypes.h"

namespace engine {
class MeshRenderer;
}
class BallBehaviour;
class LaunchRendererArc;

class TargetBehaviour : public engine::Component {
 public:
  static constexpr float kRingThreshold = 0.2f;

  engine::Ref<LaunchRendererArc> launchRendererArc;
  std::vector<engine::Ref<engine::MeshRenderer>> targetColors;
  engine::Ref<engine::SceneObject> targetVisuals;
  engine::Ref<engine::SceneObject> innerTarget;
  engine::Ref<engine::SceneObject> outerTarget;
  float blinkInterval = 4;  // blinks per second
  engine::Color playerCanAttackColor{0.2f, 0.9f, 0.3f, 0.85f};
  engine::Color playerPointColor{0.2f, 0.6f, 1.0f, 0.85f};
  engine::Color playerCourtcolor{1.0f, 0.85f, 0.2f, 0.85f};
  engine::Color enemyPointColor{0.95f, 0.25f, 0.2f, 0.85f};
  engine::Color neutralColor{1.0f, 1.0f, 1.0f, 0.75f};
  bool isPlayerTarget = true;
  engine::Ref<BallBehaviour> ball;
  engine::Vector3 innerTargetInitialSize{1, 1, 1};
  engine::Vector3 outerTargetInitialSize{1, 1, 1};
  engine::RoutineHandle closeTargetCoroutine;
  engine::RoutineHandle blinkCoroutine;

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void EnableVisuals();
  void DisableVisuals();
  // Shows the marker coloured by the half it stands on; it does not move it.
  void ChangeCourtPosition(engine::Vector3 newPos);
  void SetTargetNewPosition(engine::Vector3 position);
  void SetSmallTargetSize(float size);
  void OnlyOutsideTarget();
  // Jumps under the ball and shows the inner disc alone.
  void OnlyInsideTarget();
  void SetProximity(float value, bool enemy);
  void SetBall(BallBehaviour* b);
  void SetColor(engine::Color color);

  // Hub handlers.
  void OnPlayerScore(bool insideCourt);
  void OnEnemyScore(bool insideCourt);
  void PutPlayerToServe();
  void PutEnemyToServe();
  void OnCharacterControlBall(Character character);
  void OnEnemyHitBall(engine::Vector2 position, float intensity);
  void OnPlayerAttack();
  void OnGameFinish();
  void OnPlayerCanAttack(bool canAttack);

 private:
  engine::Routine CloseTargetAnimation(bool enemy);
  engine::Routine Blink();
  engine::Routine DisableVisualsLater(float seconds);
  void StopRing();
  void StopBlink();
  void ResubscribeToInputSwitch();
  void Show(const engine::Ref<engine::SceneObject>& part, bool visible);
};
