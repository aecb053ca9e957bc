#pragma once
// A debug-build guard of the match loop: every rally end must lead to the next serve (or the end
// of the match), and every serve placement to a served ball. When nothing moves the match on for
// kStuckSeconds of game time while the user cannot act either (no serve of theirs waiting with
// input on), it logs one error with what it saw, so a freeze shows up in the log of any run.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BallBehaviour;
class InputManager;

class RallyWatchdog : public engine::Component {
 public:
  static constexpr float kStuckSeconds = 15;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Whether the user may move the match on now: their serve waits with play live and swipes on.
  static bool UserMayServe();
  // The state a report carries: the ball's phase, play, input, the next server, the score.
  static std::string DescribeRally();

  int reports() const { return reports_; }
  float stuckFor() const { return stuckFor_; }

 private:
  static const InputManager* Input();  // the match's swipe input, kept once found
  void Progress(const char* what);
  void OnMatchStart() { watching_ = true, Progress("match start"); }
  void OnMatchEnd() { watching_ = false; }
  void OnShot(engine::Vector2, float) { Progress("shot"); }
  void OnEnemyShot(engine::Vector2, float) { Progress("opponent's shot"); }
  void OnRallyEnd(BallBehaviour*) { Progress("rally end"); }
  void OnUserServe() { Progress("user's serve placed"); }
  void OnEnemyServe() { Progress("opponent's serve placed"); }
  void OnTransitionEnd() { Progress("round transition end"); }
  void OnServeRepeated() { Progress("tutorial serve repeated"); }

  bool watching_ = false;
  bool reported_ = false;
  float stuckFor_ = 0;
  int reports_ = 0;
  const char* last_ = "none";
};
