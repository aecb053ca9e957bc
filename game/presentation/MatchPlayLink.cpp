/*
 * Forwards play signals to the current ball, looked up afresh on each call, and sets single flags
 * on whichever input manager the caller passes in.
 */
#include "game/presentation/MatchPlayLink.h"

#include "game/match/BallBehaviour.h"
#include "game/match/InputManager.h"

void MatchPlayLink::OpenPlay() {
  if (BallBehaviour* ball = BallBehaviour::instance) ball->OpenPlay();
}

void MatchPlayLink::MarkFirstLoad() {
  if (BallBehaviour* ball = BallBehaviour::instance) ball->MarkFirstLoad();
}

void MatchPlayLink::ClearStartedPress(InputManager* input) {
  if (input) input->inputStarted = false;
}

void MatchPlayLink::MarkTransitionFinished(InputManager* input) {
  if (input) input->transitionFinished = true;
}
