#pragma once
// Starts a match scene's game where no versus screen does: once the scene is in, the intro
// flight lands, the game starts (onGameStart) and the cameras play their intro, whose end makes
// play live. A scene opened outside the career (no level flow set the match up) sets its match
// itself, so the user serves first. The versus screen takes this over where the match screens
// provide one.
#include "engine/core/Component.h"

namespace netkick::scenes {

class MatchSceneKickoff : public engine::Component {
 public:
  float delay = 0.5f;  // seconds of game time after the scene starts

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void OnSetMatch() { matchSet_ = true; }
  bool matchSet_ = false;
  engine::Routine Kickoff();
  void StartGame();
};

}  // namespace netkick::scenes
