#pragma once
// The "easier after losses" assist, an option that is off unless the user turns it on: after
// kLossesPerStep losses running against one match's opponent, that opponent's shots go wrong one
// step more often (up to kMaxSteps steps), until the user beats it. The option and the streak
// live in the save store, so quitting does not undo the help. Lives beside the level flow.
#include "engine/core/Component.h"

class LossAssist : public engine::Component {
 public:
  static constexpr int kLossesPerStep = 3;
  static constexpr int kMaxSteps = 3;
  static constexpr float kStep = 0.08f;  // added to the opponent's share of shots gone wrong

  static bool Enabled();
  static void SetEnabled(bool on);
  // A result against the match numbered `matchNumber`: a win ends the streak, a loss extends it
  // (or starts a new one against another match).
  static void Record(int matchNumber, bool won);
  // The extra error share for that match's opponent now; 0 while the option is off.
  static float Bonus(int matchNumber);

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void OnGameStart();
  void OnWin() { OnEnd(true); }
  void OnLose() { OnEnd(false); }
  void OnEnd(bool won);
  int match_ = -1;  // the match being played, by number
};
