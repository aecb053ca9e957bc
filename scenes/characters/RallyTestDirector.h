#pragma once
// Runs the rally test scene's match flow where the match screens, the camera intro and the score
// keeper will later: it opens play for the first serve and, after each point, gives the next
// serve to the side that won it once a short pause is over. Points are counted without end.
#include "engine/core/Component.h"

namespace netkick::scenes {

class RallyTestDirector : public engine::Component {
 public:
  float pauseAfterPoint = 1.5f;
  int playerPoints = 0, enemyPoints = 0;

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void OnPlayerScore(bool insideCourt);
  void OnEnemyScore(bool insideCourt);

 private:
  void AfterPoint(bool toPlayer, bool insideCourt);
  engine::Routine ServeNext(bool playerServes);
  engine::RoutineHandle serve_;
};

}  // namespace netkick::scenes
