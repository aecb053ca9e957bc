#include "game/presentation/MatchPlayLink.h"

#include "game/match/BallBehaviour.h"
#include "game/match/InputManager.h"

// The ball's play flags and the input's press state come with the match ball and its input.
void MatchPlayLink::OpenPlay() {}
void MatchPlayLink::MarkFirstLoad() {}
void MatchPlayLink::ClearStartedPress(InputManager*) {}
void MatchPlayLink::MarkTransitionFinished(InputManager*) {}
