#include "game/presentation/MatchPlayLink.h"

#include "game/match/BallBehaviour.h"
#include "game/match/InputManager.h"

void MatchPlayLink::OpenPlay() {
  if (BallBehaviour* ball = BallBehaviour::instance) {
    ball->gameStarted = true;
    ball->canShoot = true;
  }
}

void MatchPlayLink::MarkFirstLoad() {
  if (BallBehaviour* ball = BallBehaviour::instance) ball->firstLoad = true;
}

void MatchPlayLink::ClearStartedPress(InputManager* input) {
  if (input) input->inputStarted = false;
}

// The swipe input keeps no flag of its own for the end of a transition: it reads the game's
// state, so there is nothing to set.
void MatchPlayLink::MarkTransitionFinished(InputManager*) {}
