#pragma once
// Shows one screen state of the match presentation, driving the real components through the
// events a match raises: the versus screen waiting for play, play with the scoreboard and a
// praise, the round curtain, the win, the loss, the champion's trophy, the pause. Each state
// is held `secondsPerState` seconds from the start of the run, then the scene loads again for
// the next one (state k starts at k x secondsPerState seconds of real time). Keys 1 to 7 jump
// to a state.
//
// Screenshots at 60 frames a second with the shipped 7 s per state: --frames 252 (versus),
// 600 (play), 939 (curtain), 1500 (win), 1890 (lose), 2472 (champion), 2640 (pause).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "scenes/match/presentation/MatchPresentation.h"

class ScoreController;

namespace netkick::scenes {

enum class PresentationState { Versus = 0, Play, Curtain, Win, Lose, Champion, Pause, Count };

class PresentationTestDirector : public engine::Component {
 public:
  static const char* Name(PresentationState state);
  // The state of the run at `seconds` of real time.
  static PresentationState StateAt(float seconds, float secondsPerState);

  MatchPresentation presentation;
  ScoreController* score = nullptr;
  PresentationState state = PresentationState::Versus;
  float secondsPerState = 7;

  void Start() override;
  void Update() override;

 private:
  engine::Routine Play();
  engine::Routine Curtain();
  engine::Routine Win(bool champion);
  engine::Routine Lose();
  engine::Routine Pause();
  void ShowPlay(int playerPoints, int enemyPoints);
  void Next(PresentationState state);
  bool leaving_ = false;
};

}  // namespace netkick::scenes
