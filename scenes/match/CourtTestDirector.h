#pragma once
// Runs the court test scene's match flow where the match screens, the camera intro and the
// score keeper will later: it opens play for the user's serve, and after every point hands the
// serve back to the user once a short pause is over. There is no opponent: each point is one shot.
#include "engine/core/Component.h"

namespace netkick::scenes {

class CourtTestDirector : public engine::Component {
 public:
  float pauseAfterPoint = 1.5f;
  int playerPoints = 0, enemyPoints = 0;

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void OnPlayerScore(bool insideCourt);
  void OnEnemyScore(bool insideCourt);

 private:
  void AfterPoint(const char* side, bool insideCourt);
  engine::Routine ServeAgain();
  engine::RoutineHandle serve_;
};

}  // namespace netkick::scenes
