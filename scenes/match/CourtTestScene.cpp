/*
 * Assembles the court test from the separate builders, all fed by one CourtTuning. The tuning is
 * loaded before anything is built, so a bad data file leaves a bare sky and never a half-built
 * court.
 */
#include "scenes/match/CourtTestScene.h"

#include "engine/core/Console.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/data/DataReader.h"
#include "scenes/match/BallBuilder.h"
#include "scenes/match/CourtBuilder.h"
#include "scenes/match/CourtTestDemo.h"
#include "scenes/match/CourtTestDirector.h"
#include "scenes/match/CourtTuning.h"
#include "scenes/match/CourtView.h"
#include "scenes/match/StandInPlayer.h"

namespace netkick::scenes {

using namespace engine;

void BuildCourtTestScene(Scene&) {
  CourtTuning tuning;
  try {
    tuning = CourtTuning::Load();
  } catch (const DataError& e) {
    // The window still clears to the sky; the log says what to mend.
    Console::Error(std::string("CourtTest not built: ") + e.what());
    BuildSkyOnly();
    return;
  }
  BuildMatchRules();
  BuildCourtView(tuning);
  // The court comes before the ball because BuildBall takes the court's objects.
  CourtObjects court = BuildCourt(tuning);
  StandInPlayer::Build(tuning);
  BuildBall(tuning, court);
  BuildSwipeInput(tuning);
  SceneObject* flow = CreateObject("CourtTestDirector");
  flow->AddComponent<CourtTestDirector>()->pauseAfterPoint = tuning.pauseAfterPoint;
  // The demonstration shares the director's object; it acts only while the ball is serving, which
  // the director brings about after each point.
  auto* demo = flow->AddComponent<CourtTestDemo>();
  demo->idleBeforeDemo = tuning.demoAfterIdle;
  demo->shots = tuning.demoShots;
}

}  // namespace netkick::scenes
