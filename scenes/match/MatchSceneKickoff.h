#pragma once
// A match scene opened on its own (from the command line or a test) plays the career's current
// match: when no level flow has set the scene's match up by the time the scene starts, it picks
// the saved career position and lets the level flow set the match up, as a load through the
// flow would have; the versus screen then starts the game.
#include "engine/core/Component.h"

namespace netkick::scenes {

class MatchSceneKickoff : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void OnSetMatch() { matchSet_ = true; }
  engine::Routine SetUpIfAlone();
  bool matchSet_ = false;
};

}  // namespace netkick::scenes
