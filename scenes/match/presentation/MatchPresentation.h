#pragma once
// Everything a match scene shows around play: the cameras, the versus screen, the scoreboard
// and praise, the curtains and end screens with the trophy claim, the pause, the match sound
// and the crowd. The match scene builder calls BuildMatchPresentation inside its build scope
// (it makes the scene's main camera, so the scene must not make another) and hands the score
// keeper its texts with ConnectScoreKeeper.
#include "scenes/match/presentation/MatchCamerasBuilder.h"
#include "scenes/match/presentation/MatchEndBuilder.h"
#include "scenes/match/presentation/PauseBuilder.h"
#include "scenes/match/presentation/PresentationTuning.h"
#include "scenes/match/presentation/ScoreboardBuilder.h"
#include "scenes/match/presentation/VersusBuilder.h"

class MatchSoundManager;
class ScoreController;
class TrophiesController;

namespace netkick::scenes {

struct MatchPresentationOptions {
  bool crowd = true;
  bool sound = true;
  int pointsToWin = 3;
  float courtWidth = 7.5f, courtLength = 16;
};

struct MatchPresentation {
  PresentationTuning tuning;
  MatchCameras cameras;
  Scoreboard scoreboard;
  MatchEndScreens end;
  PauseScreens pause;
  VersusScreens versus;
  MatchSoundManager* sound = nullptr;
  TrophiesController* trophies = nullptr;
  engine::SceneObject* crowd = nullptr;
};

MatchPresentation BuildMatchPresentation(const MatchPresentationOptions& options = {});
// The score keeper's texts, portraits, labels and score animators on the presentation's screens.
void ConnectScoreKeeper(ScoreController& score, const MatchPresentation& presentation);

}  // namespace netkick::scenes
