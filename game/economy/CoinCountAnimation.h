#pragma once
// The counter animation shared by the balance labels: one shown value a frame, moving linearly
// from one balance to another over a span of game time.
#include "engine/core/Delegate.h"
#include "engine/core/Routine.h"

// The value shown at `fraction` (0..1) of the way, rounded to the nearest integer, ties to even.
int CountedCoins(int from, int to, float fraction);

// Shows CountedCoins every frame while the game time is within `duration` of the start.
engine::Routine CountCoins(int from, int to, float duration, engine::Delegate<void(int)> show);
