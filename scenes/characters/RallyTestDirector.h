#pragma once
// Opens the rally test's match where the versus screen and the camera intro will later, and
// plays it again a few seconds after it ends. The score keeper counts the points and hands each
// serve to the side that won the last point.
#include "engine/core/Component.h"

namespace netkick::scenes {

class RallyTestDirector : public engine::Component {
 public:
  float restartAfter = 6;

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void OnMatchEnd();

 private:
  engine::Routine PlayAgain();
};

}  // namespace netkick::scenes
