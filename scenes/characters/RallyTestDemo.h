#pragma once
// Plays the user's side of the rally test while nobody touches the screen: it serves when the
// user is to serve and swipes as each of the opponent's balls comes over the net. The first
// real touch hands the game over for good.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class ScriptedInput;
}

namespace netkick::scenes {

class RallyTestDemo : public engine::Component {
 public:
  static constexpr int kFinger = 7;
  float idleBeforeServe = 1.2f;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  bool userHere() const { return userHere_; }

 private:
  void OnEnemyHitBall(engine::Vector2 aim, float intensity) { answered_ = false; }
  bool UserTouched() const;
  // A swipe up the screen from its lower part; lengths in screen heights.
  void SwipeUp(float length, float sideways, float seconds);
  std::shared_ptr<engine::ScriptedInput> finger_;
  float idle_ = 0;
  bool answered_ = true;
  bool userHere_ = false;
};

}  // namespace netkick::scenes
