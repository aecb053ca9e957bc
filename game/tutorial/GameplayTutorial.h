#pragma once
// The first match's three lessons, run inside ordinary rallies and driven by the match's own
// events: serve (swipe up to serve), return (swipe to send the opponent's ball back) and
// movement (touch the court to run to the ball, in slow motion). It shows and hides their hints
// and views, owns the time scale while a lesson waits, and tells the ball, the input, the
// opponent, the score keeper and the special meter what to do. After the movement lesson the
// match goes on as an ordinary one; a device that has finished it never runs it again.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/match/MatchTypes.h"
#include "game/match/ScoreController.h"
#include "game/tutorial/ActionSO.h"
#include "game/tutorial/GameplayManagerTutorial.h"
#include "game/tutorial/LaunchRendererTutorial.h"

namespace engine {
class RectTransform;
class UIView;
}  // namespace engine



class GameplayTutorial : public engine::Component {
 public:
  using Action = Tarnel::Utilities::ActionSO;
  static inline GameplayTutorial* instance = nullptr;

  engine::Ref<ScoreController> _scoreController;
  engine::Ref<engine::SceneObject> returnTarget;
  engine::Ref<engine::SceneObject> serveTarget;
  bool onServeTutorial = false;
  bool onReturnTutorial = false;
  bool onMovementTutorial = false;
  engine::Ref<GameplayManagerTutorial> _manager;
  Action* _serveTutorialEvent = nullptr;
  engine::Ref<engine::RectTransform> startingPoint;
  engine::Ref<engine::RectTransform> followingPoint;
  // The swipe-hint line: a bar drawn from `startingPoint` to `followingPoint`.
  engine::Ref<engine::RectTransform> lineRenderer;
  engine::Color initialColor{1, 1, 1, 0.9f};
  engine::Color endColor{1, 1, 1, 0.2f};
  engine::Ref<engine::SceneObject> swipeTutorial;
  engine::Ref<engine::SceneObject> shootTutorial;
  engine::Ref<engine::SceneObject> targetTutorial;
  Action* _movementTutorialEvent = nullptr;
  engine::Ref<engine::UIView> _movementView;
  engine::Ref<engine::RectTransform> _movementContent;
  float _slowTime = 1;
  Action* _returnBallTutorialEvent = nullptr;
  engine::Ref<engine::UIView> _returnBallView;
  engine::Ref<engine::SceneObject> targetTutorialServe;
  engine::Ref<engine::SceneObject> targetTutorialSwipe;
  // The hand drawing the swipe: up while either swipe hint is.
  engine::Ref<engine::SceneObject> strokeHint;
  // The example serve's arc, shown with the serve lesson's hint.
  engine::Ref<LaunchRendererTutorial> demonstrationArc;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void InitServeTutorial();
  void CheckFirstSwipeTutorial();
  void EndServeTutorial(engine::Vector2 swipe, float duration);
  void ShowReturnBallView(Character character);
  void EndReturnBallTutorial(engine::Vector2 swipe, float duration);
  void CallEndReturnBallTutorial(bool insideCourt);
  void InitMovementTutorial();
  void EndMovementTutorial(engine::Vector3 position);
  void RemoveSlowdown(engine::Vector2 v, float t);
  void FinishAll();
  void DisableTutorial();
  void InitReturnBallTutorial();
  void NewShowReturnBallView(engine::Vector2 v, float f);
  void DisplayReturnBallIndicators();
  void PauseAndShowIndicator();
  void StartSwipe();
  void DisableRenderer();
  ScoreController* ReturnScoreboard() const { return _scoreController.Get(); }

  // Where the lessons are, for the hint views and the tests.
  bool lessonsRunning() const { return running_; }

 private:
  void ShowMovementView(engine::Vector2 position, float intensity);
  // The ball's opponent-hit hook: while the return lesson is not over, the opponent's hit ends
  // the serve lesson and opens the return lesson.
  void OnOpponentHit(engine::Vector2 position, float intensity);
  void OnUserServed(engine::Vector2 position, float intensity);
  void Unsubscribe();
  void ResetHitsToSpecial();
  void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown);
  void DrawHintLine();
  engine::Routine HintLine();
  engine::Routine IndicatorsWhenBallComes();
  bool running_ = false;
  bool lineOn_ = false;
  engine::RoutineHandle hintLine_, indicators_;
};
