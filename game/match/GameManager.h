#pragma once
// Whether play is live (input counts only then) and which side serves next.
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

class BallBehaviour;

class GameManager : public engine::Component {
 public:
  static inline GameManager* Instance = nullptr;

  bool _isGamePlaying = false;
  bool _isPlayerServing = true;

  bool IsGamePlaying() const { return _isGamePlaying; }
  bool IsPlayerServing() const { return _isPlayerServing; }
  // Live play of the scene's instance; false when there is none.
  static bool GamePlaying() { return Instance && Instance->_isGamePlaying; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void EnableGame();
  void EnableGameThroughEnemyServe();
  void DisableGame();
  void DisableGameOnBall(BallBehaviour* ball);
  void PlayerScored(bool insideCourt);
  void EnemyScored(bool insideCourt);
  void ResetDataTutorialFailed();
  void ResetData(engine::Scene& scene, engine::LoadSceneMode mode);

 private:
  bool subscribed_ = false;
  bool duplicate_ = false;
};
